// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "core/app.h"

// Start-up, the load of the main window, with the file arguments of the command line.
void frmMDI_Load(App& app, const std::vector<std::u16string>& arguments);
// The main window is asked to close: every open document window gets its close request first; false
// when one of them refused, and then nothing is unloaded.
bool frmMDI_QueryUnload(App& app);
// Shut-down, the unload of the main window: stores the current folder.
void frmMDI_Unload(App& app);
