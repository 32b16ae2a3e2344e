#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A text that is searched and cut mostly from front to back, as the tag check and the stripping do.
// Positions are 1-based like the searches of those routines. The text keeps a gap at the place last
// touched, so a cut costs the distance from the previous one instead of moving the whole rest of the text.
class CutText {
 public:
  explicit CutText(std::u16string text = {});

  int32_t length() const { return static_cast<int32_t>(buf_.size() - (gapEnd_ - gapStart_)); }
  // The first occurrence of what beginning at or after start; 0 when there is none, when start lies beyond
  // the end or when what is empty.
  int32_t find(std::u16string_view what, int32_t start);
  // As find, but only an occurrence beginning before limit counts.
  int32_t findBefore(std::u16string_view what, int32_t start, int32_t limit);
  // Deletes n characters at pos (fewer when the text ends sooner).
  void erase(int32_t pos, int32_t n);
  int32_t count(char16_t c) const;
  std::u16string text() const;

 private:
  void moveGap(size_t to);
  std::u16string_view after(int32_t start);

  std::u16string buf_;
  size_t gapStart_ = 0;
  size_t gapEnd_ = 0;
};
