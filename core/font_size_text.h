// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

// The font size as the store keeps it: decimal digits with a point, never the locale's separator.
// 11 -> "11", 10.5 -> "10.5"; whole sizes have no fractional part.
std::u16string formatFontSize(float size);

// The number in a stored size text; nullopt when the text is not a finite decimal number.
// Spaces around the number and a leading plus sign are accepted; a decimal comma is not.
std::optional<float> parseFontSize(const std::u16string& text);
