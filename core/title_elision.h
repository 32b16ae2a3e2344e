// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>
#include <string_view>

// The width a text takes when drawn, in the caller's units.
using TextWidth = std::function<int(std::u16string_view)>;

// A window's title shortened to width: a path loses characters from the middle of its folder, so the
// start of the path and the folder nearest the file stay, and the file's name is never cut. A name that
// alone is wider than width comes whole behind the ellipsis; a title without a folder comes as it is.
std::u16string elideKeepingFileName(std::u16string_view title, int width, const TextWidth& measure);
