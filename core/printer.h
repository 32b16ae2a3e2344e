// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

struct PrintFont {
  std::u16string name;
  float size = 11.0f;
  bool bold = false;
  bool italic = false;
};

// The default printer, without a dialog. Failures (no printer) throw Failure.
class Printer {
 public:
  virtual ~Printer() = default;
  // Prints text from marginTwips right of and below the printable area's corner: every line keeps the
  // left margin, long lines wrap, and every page starts at the same top margin.
  virtual void printText(const PrintFont& font, int32_t marginTwips, const std::u16string& text) = 0;
};
