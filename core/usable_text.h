// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// A text is usable when it compares greater than a single space, code unit by code unit: not empty,
// and either starting above U+0020 or a space followed by more.
inline bool isUsable(const std::u16string& s) { return s > std::u16string(u" "); }
