// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/app.h"
#include "core/menu_commands.h"

// The ﾂｰﾙ menu, with one failure handler for its entries.
void runToolsMenu(App& app, ToolsMenuCommand command);
