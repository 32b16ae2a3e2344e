// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// Where the checking library's line and column fall in the text it was given. It ends a line at CR LF, a
// lone CR or LF, counts lines and columns from 1, a column per character (one outside the BMP too), a tab
// takes the column to the next tab stop (kHtmlCheckTabSize), and the other control characters below U+0020
// take none, nor does a byte order mark that begins the page.
class TidyPlaces {
 public:
  explicit TidyPlaces(std::u16string_view text);

  // The UTF-16 offset of the character there; a column past the line's end gives the line's end, a line past
  // the last the text's end; -1 for line 0 (the whole page).
  int32_t offsetOf(int line, int column) const;
  // The 1-based line and character column of an offset, as the status bar counts them.
  int32_t lineOf(int32_t offset) const;
  int32_t columnOf(int32_t offset) const;

 private:
  std::u16string_view text_;
  std::vector<int32_t> lineStarts_;  // line n at n - 1
  std::vector<int32_t> lineEnds_;    // before the line end
  // Where the last look-up ended: the messages mostly come in the text's order, and a page may be one long
  // line.
  struct Walk {
    size_t line = 0;  // 1-based; 0 for none
    int column = 1;   // the library's column at unit
    int32_t characters = 1;
    size_t unit = 0;
  };
  mutable Walk last_;
  // From the line's start, or from the last walk where that lies on the way.
  Walk walkFrom(size_t line, bool useLast) const;
};
