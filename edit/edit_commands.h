// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/app.h"
#include "core/menu_commands.h"
#include "edit/find_state.h"

// On the focused text box; nothing without one.
void prcEdt(App& app, FindState& find, EditCommand command);
