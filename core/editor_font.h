// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

// The current editor font. Only name and size are stored; a new document takes only those two.
struct EditorFont {
  std::u16string name = u"ＭＳ ゴシック";
  float size = 11.0f;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  uint32_t color = 0x000000;  // RGB
};
