#include "check/cut_text.h"

#include <algorithm>

CutText::CutText(std::u16string text) : buf_(std::move(text)) {}

void CutText::moveGap(size_t to) {
  if (to == gapStart_) return;
  if (gapStart_ == gapEnd_) {
    gapStart_ = gapEnd_ = to;
  } else if (to < gapStart_) {
    const size_t k = gapStart_ - to;
    std::copy_backward(buf_.begin() + to, buf_.begin() + gapStart_, buf_.begin() + gapEnd_);
    gapStart_ = to;
    gapEnd_ -= k;
  } else {
    const size_t k = to - gapStart_;
    std::copy(buf_.begin() + gapEnd_, buf_.begin() + gapEnd_ + k, buf_.begin() + gapStart_);
    gapStart_ = to;
    gapEnd_ += k;
  }
}

// The text from start on, contiguous; start is 1-based and within the text.
std::u16string_view CutText::after(int32_t start) {
  moveGap(static_cast<size_t>(start - 1));
  return std::u16string_view(buf_).substr(gapEnd_);
}

int32_t CutText::find(std::u16string_view what, int32_t start) {
  return findBefore(what, start, length() + 1);
}

int32_t CutText::findBefore(std::u16string_view what, int32_t start, int32_t limit) {
  start = std::max(start, 1);
  limit = std::min(limit, length() + 1);
  if (what.empty() || start >= limit) return 0;
  // An occurrence beginning before limit ends before limit - 1 + its length.
  const size_t span = static_cast<size_t>(limit - start) + what.size() - 1;
  const size_t at = after(start).substr(0, span).find(what);
  return at == std::u16string_view::npos ? 0 : start + static_cast<int32_t>(at);
}

void CutText::erase(int32_t pos, int32_t n) {
  if (pos < 1 || pos > length() || n <= 0) return;
  moveGap(static_cast<size_t>(pos - 1));
  gapEnd_ += std::min(static_cast<size_t>(n), buf_.size() - gapEnd_);
}

int32_t CutText::count(char16_t c) const {
  const auto n = std::count(buf_.begin(), buf_.begin() + gapStart_, c) + std::count(buf_.begin() + gapEnd_, buf_.end(), c);
  return static_cast<int32_t>(n);
}

std::u16string CutText::text() const {
  std::u16string t;
  t.reserve(static_cast<size_t>(length()));
  t.append(buf_, 0, gapStart_);
  t.append(buf_, gapEnd_);
  return t;
}
