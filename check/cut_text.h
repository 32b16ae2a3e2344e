// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A text that is searched and cut mostly from front to back, as the tag check and the stripping do.
// Positions are 1-based like the searches of those routines. The text keeps two gaps, each at a place
// last cut, so a cut costs the distance from the nearer one instead of moving the whole rest of the text:
// a check that takes an opening tag near the front and its closing tag far behind cuts both cheaply.
// Searches read the text where it lies and move no gap.
class CutText {
 public:
  explicit CutText(std::u16string text = {});

  int32_t length() const { return static_cast<int32_t>(buf_.size() - gapLength(0) - gapLength(1)); }
  // The first occurrence of what beginning at or after start; 0 when there is none, when start lies beyond
  // the end or when what is empty.
  int32_t find(std::u16string_view what, int32_t start) const;
  // As find, but only an occurrence beginning before limit counts.
  int32_t findBefore(std::u16string_view what, int32_t start, int32_t limit) const;
  // Deletes n characters at pos (fewer when the text ends sooner).
  void erase(int32_t pos, int32_t n);
  int32_t count(char16_t c) const;
  std::u16string text() const;

 private:
  struct Gap {
    size_t start = 0;  // in buf_
    size_t end = 0;
  };
  size_t gapLength(int g) const { return gaps_[g].end - gaps_[g].start; }
  // Where gap g stands in the text, 0-based.
  size_t gapAt(int g) const;
  void moveGap(int g, size_t to);
  // The text's unit at 0-based position i.
  char16_t at(size_t i) const;
  // The pieces of the text between the gaps, with where each begins in the text.
  struct Piece {
    std::u16string_view units;
    size_t from;
  };
  Piece piece(int k) const;

  std::u16string buf_;
  Gap gaps_[2];  // gaps_[0] lies before gaps_[1]
};
