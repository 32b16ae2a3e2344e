// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/tidy_places.h"

#include <algorithm>

#include "core/html_checker.h"
#include "core/utf.h"

TidyPlaces::TidyPlaces(std::u16string_view text) : text_(text) {
  lineStarts_.push_back(0);
  const auto size = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < size; ++i) {
    const char16_t c = text[static_cast<size_t>(i)];
    if (c != u'\r' && c != u'\n') continue;
    lineEnds_.push_back(i);
    if (c == u'\r' && i + 1 < size && text[static_cast<size_t>(i) + 1] == u'\n') ++i;
    lineStarts_.push_back(i + 1);
  }
  lineEnds_.push_back(size);
}

TidyPlaces::Walk TidyPlaces::walkFrom(size_t line, bool useLast) const {
  if (useLast && last_.line == line) return last_;
  // The library takes a byte order mark at the start of the page for no character.
  if (line == 1 && text_.starts_with(u'\uFEFF')) return Walk{line, 1, 2, 1};
  return Walk{line, 1, 1, static_cast<size_t>(lineStarts_[line - 1])};
}

int32_t TidyPlaces::offsetOf(int line, int column) const {
  if (line <= 0) return -1;
  if (static_cast<size_t>(line) > lineStarts_.size()) return static_cast<int32_t>(text_.size());
  const auto n = static_cast<size_t>(line);
  Walk w = walkFrom(n, last_.column <= column);
  const auto end = static_cast<size_t>(lineEnds_[n - 1]);
  while (w.unit < end) {
    size_t next = w.unit;
    const char32_t c = nextCodePoint(text_, next);
    if (c < U' ' && c != U'\t') {  // the library drops the other control characters unseen
      w = Walk{n, w.column, w.characters + 1, next};
      continue;
    }
    const int after =
        c == U'\t' ? (w.column - 1) / kHtmlCheckTabSize * kHtmlCheckTabSize + kHtmlCheckTabSize + 1 : w.column + 1;
    // A column inside a tab's stretch is the tab.
    if (column < after) break;
    w = Walk{n, after, w.characters + 1, next};
  }
  last_ = w;
  return static_cast<int32_t>(w.unit);
}

int32_t TidyPlaces::lineOf(int32_t offset) const {
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<int32_t>(after - lineStarts_.begin());
}

int32_t TidyPlaces::columnOf(int32_t offset) const {
  const auto line = static_cast<size_t>(lineOf(offset));
  // The walk of offsetOf ends at the offset asked for next.
  Walk w = walkFrom(line, last_.unit <= static_cast<size_t>(offset));
  while (w.unit < static_cast<size_t>(offset)) {
    nextCodePoint(text_, w.unit);
    ++w.characters;
  }
  return w.characters;
}
