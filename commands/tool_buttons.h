// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "check/tag_pair_file.h"
#include "core/app.h"
#include "core/menu_commands.h"

// The tool buttons, with one failure handler for all.
void imgTol_Click(App& app, TagLists& tagLists, ToolCommand command);
