#pragma once
#include "core/app.h"
#include "core/menu_commands.h"

// On the focused text box; nothing without one.
void prcEdt(App& app, EditCommand command);
