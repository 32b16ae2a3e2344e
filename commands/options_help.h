// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/app.h"
#include "core/menu_commands.h"

// From project() in CMakeLists.txt.
inline constexpr int kVersionMajor = PELODEK_VERSION_MAJOR;
inline constexpr int kVersionMinor = PELODEK_VERSION_MINOR;

// The options menu of form: a document window, or nullptr for the main window.
void prcOpt(App& app, PadWindow* form, OptionCommand command);
void prcHlp(App& app, HelpCommand command);
// "Ver " with the major version, "." and the minor version in at least two digits.
std::u16string versionText(int major, int minor);
