// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Upper case one code unit to exactly one, so a folded text keeps every position of the original:
// a-z, the Latin-1 small letters and the full-width ａ-ｚ.
constexpr char16_t upperUnit(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return static_cast<char16_t>(c - 0x20);
  if (c >= u'ａ' && c <= u'ｚ') return static_cast<char16_t>(c - 0x20);
  return c;
}

inline std::u16string toUpperUnits(std::u16string s) {
  for (char16_t& c : s) c = upperUnit(c);
  return s;
}
