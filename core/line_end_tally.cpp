// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_end_tally.h"

#include <algorithm>
#include <cstring>

LineEnd LineEndCounts::kind(LineEnd whenNone) const {
  const int kinds = (crLf > 0) + (lf > 0) + (cr > 0);
  if (kinds > 1) return LineEnd::Mixed;
  if (crLf > 0) return LineEnd::CrLf;
  if (lf > 0) return LineEnd::Lf;
  if (cr > 0) return LineEnd::Cr;
  return whenNone;
}

LineEndCounts& LineEndCounts::operator+=(const LineEndCounts& o) {
  crLf += o.crLf;
  lf += o.lf;
  cr += o.cr;
  return *this;
}

LineEndCounts& LineEndCounts::operator-=(const LineEndCounts& o) {
  crLf -= o.crLf;
  lf -= o.lf;
  cr -= o.cr;
  return *this;
}

// Counted with memchr, which goes through the bytes many at a time: replace all hands over megabytes.
LineEndCounts countLineEnds(std::string_view text, size_t from, size_t to) {
  to = std::min(to, text.size());
  if (from >= to) return {};
  const char* const start = text.data();
  ptrdiff_t crs = 0;
  ptrdiff_t pairs = 0;
  for (const char* p = start + from; (p = static_cast<const char*>(std::memchr(p, '\r', to - (p - start))));) {
    ++crs;
    ++p;
    if (static_cast<size_t>(p - start) < text.size() && *p == '\n') ++pairs;
  }
  ptrdiff_t lfs = 0;
  for (const char* p = start + from; (p = static_cast<const char*>(std::memchr(p, '\n', to - (p - start))));) {
    ++lfs;
    ++p;
  }
  // The LFs of pairs are no line ends of their own: those of the pairs counted, less one behind the
  // stretch, and one at its start whose CR lies before it.
  const bool pairedBefore = from > 0 && start[from - 1] == '\r' && start[from] == '\n';
  const bool pairedAfter = to < text.size() && start[to - 1] == '\r' && start[to] == '\n';
  return {pairs, lfs - (pairs - (pairedAfter ? 1 : 0)) - (pairedBefore ? 1 : 0), crs - pairs};
}

LineEndCounts LineEndTally::countAround(size_t from, size_t to) const {
  // A change alters how the characters beside it count too: one before it and one after.
  const size_t first = from > 0 ? from - 1 : 0;
  const size_t start = first > 0 ? first - 1 : 0;
  const std::string_view window = bytes_(start, to + 2);
  return countLineEnds(window, first - start, to + 1 - start);
}

void LineEndTally::settle() {
  if (!pending_) return;
  counts_ += countAround(pending_->first, pending_->second);
  pending_.reset();
}

void LineEndTally::beforeChange(size_t position, size_t removed, size_t inserted) {
  settle();
  counts_ -= countAround(position, position + removed);
  pending_ = {position, position + inserted};
}

void LineEndTally::clear() {
  counts_ = {};
  pending_.reset();
}

LineEndCounts LineEndTally::counts() {
  settle();
  return counts_;
}
