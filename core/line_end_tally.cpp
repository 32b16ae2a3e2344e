#include "core/line_end_tally.h"

#include <algorithm>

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

LineEndCounts countLineEnds(std::string_view text, size_t from, size_t to) {
  LineEndCounts c;
  to = std::min(to, text.size());
  for (size_t i = from; i < to; ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') {
        ++c.crLf;
      } else {
        ++c.cr;
      }
    } else if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
      ++c.lf;
    }
  }
  return c;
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

LineEndCounts LineEndTally::counts() {
  settle();
  return counts_;
}
