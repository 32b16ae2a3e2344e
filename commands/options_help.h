#pragma once
#include <string>

#include "core/app.h"

inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 21;

// The options menu of form (a document window, or nullptr for the main window): 0 toolbar,
// 1 Internet settings, 2 variable tags, 3 font.
void prcOpt(App& app, PadWindow* form, int index);
// The help menu: 1 HTML examples, 2 version information.
void prcHlp(App& app, int index);
// "Ver " with the major version, "." and the minor version in at least two digits.
std::u16string versionText(int major, int minor);
