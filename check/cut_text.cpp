// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/cut_text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr size_t kNotFound = std::u16string_view::npos;

// The unit of what, after its first, that tells one tag from another best: the first one that is not
// punctuation every tag shares.
size_t telltale(std::u16string_view what) {
  for (size_t j = 1; j < what.size(); ++j) {
    if (what[j] != u'/' && what[j] != u'>' && what[j] != u' ' && what[j] != u'!') return j;
  }
  return 1;
}

// Bit k set where unit k of the 16 at p is first and unit k + j is other.
#ifdef __SSE2__
uint32_t candidates(const char16_t* p, size_t j, __m128i first, __m128i other) {
  const auto load = [](const char16_t* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); };
  const __m128i low = _mm_and_si128(_mm_cmpeq_epi16(load(p), first), _mm_cmpeq_epi16(load(p + j), other));
  const __m128i high = _mm_and_si128(_mm_cmpeq_epi16(load(p + 8), first), _mm_cmpeq_epi16(load(p + 8 + j), other));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}
#endif

// The first place in text where what begins, or kNotFound. Sixteen places are tested at a time for the first
// unit of what and its telltale unit: the check searches a long text for dozens of short tags, most absent.
size_t findUnits(std::u16string_view text, std::u16string_view what) {
  const size_t m = what.size();
  if (m == 0 || text.size() < m) return kNotFound;
  if (m == 1) return text.find(what[0]);
  const size_t j = telltale(what);
  const char16_t* p = text.data();
  const size_t starts = text.size() - m + 1;  // places where what fits
  size_t i = 0;
#ifdef __SSE2__
  constexpr size_t kStep = 16;
  const __m128i first = _mm_set1_epi16(static_cast<short>(what[0]));
  const __m128i other = _mm_set1_epi16(static_cast<short>(what[j]));
  for (; i + kStep <= starts; i += kStep) {
    for (uint32_t h = candidates(p + i, j, first, other); h != 0; h &= h - 1) {
      const size_t at = i + static_cast<size_t>(__builtin_ctz(h));
      if (text.compare(at, m, what) == 0) return at;
    }
  }
#endif
  for (; i < starts; ++i) {
    if (p[i] == what[0] && p[i + j] == what[j] && text.compare(i, m, what) == 0) return i;
  }
  return kNotFound;
}

}  // namespace

CutText::CutText(std::u16string text) : buf_(std::move(text)) { gaps_[0] = gaps_[1] = {buf_.size(), buf_.size()}; }

size_t CutText::gapAt(int g) const { return g == 0 ? gaps_[0].start : gaps_[1].start - gapLength(0); }

char16_t CutText::at(size_t i) const {
  if (i >= gaps_[0].start) i += gapLength(0);
  if (i >= gaps_[1].start) i += gapLength(1);
  return buf_[i];
}

CutText::Piece CutText::piece(int k) const {
  const std::u16string_view all(buf_);
  switch (k) {
    case 0: return {all.substr(0, gaps_[0].start), 0};
    case 1: return {all.substr(gaps_[0].end, gaps_[1].start - gaps_[0].end), gaps_[0].start};
    default: return {all.substr(gaps_[1].end), gapAt(1)};
  }
}

// Gap g moves to text position to, which lies between the other gap and g's side of the text.
void CutText::moveGap(int g, size_t to) {
  Gap& gap = gaps_[g];
  const size_t here = gapAt(g);
  if (gap.start == gap.end) {
    gap.start = gap.end = to + (g == 1 ? gapLength(0) : 0);
    return;
  }
  if (to < here) {
    const size_t k = here - to;
    std::copy_backward(buf_.begin() + static_cast<std::ptrdiff_t>(gap.start - k),
                       buf_.begin() + static_cast<std::ptrdiff_t>(gap.start),
                       buf_.begin() + static_cast<std::ptrdiff_t>(gap.end));
    gap.start -= k;
    gap.end -= k;
  } else if (to > here) {
    const size_t k = to - here;
    std::copy(buf_.begin() + static_cast<std::ptrdiff_t>(gap.end),
              buf_.begin() + static_cast<std::ptrdiff_t>(gap.end + k),
              buf_.begin() + static_cast<std::ptrdiff_t>(gap.start));
    gap.start += k;
    gap.end += k;
  }
}

void CutText::erase(int32_t pos, int32_t n) {
  if (pos < 1 || pos > length() || n <= 0) return;
  const size_t p = static_cast<size_t>(pos - 1);
  size_t left = std::min(static_cast<size_t>(n), static_cast<size_t>(length()) - p);
  const size_t first = gapAt(0), second = gapAt(1);
  // The gap that moves less takes the cut (an empty one moves for nothing); neither may pass the other.
  const size_t cost0 = gapLength(0) == 0 ? 0 : p - std::min(p, first);
  const size_t cost1 = gapLength(1) == 0 ? 0 : second - std::min(p, second);
  const int g = p < first ? 0 : p > second ? 1 : (cost0 <= cost1 ? 0 : 1);
  moveGap(g, p);
  if (g == 0) {
    const size_t between = gaps_[1].start - gaps_[0].end;
    if (left <= between) {
      gaps_[0].end += left;
      return;
    }
    // The cut runs on behind the second gap: the gaps merge into the first.
    gaps_[0].end = gaps_[1].end + (left - between);
    gaps_[1].start = gaps_[1].end = gaps_[0].end;
    return;
  }
  gaps_[1].end += left;
}

int32_t CutText::find(std::u16string_view what, int32_t start) const { return findBefore(what, start, length() + 1); }

int32_t CutText::findBefore(std::u16string_view what, int32_t start, int32_t limit) const {
  start = std::max(start, 1);
  limit = std::min(limit, length() + 1);
  if (what.empty() || start >= limit) return 0;
  const size_t m = what.size();
  const size_t from = static_cast<size_t>(start - 1);
  const size_t before = static_cast<size_t>(limit - 1);                        // an occurrence begins before this
  const size_t end = std::min(before + m - 1, static_cast<size_t>(length()));  // and ends by this
  size_t junctionFrom = from;  // occurrences across a gap begin at or after this
  for (int k = 0; k < 3; ++k) {
    const Piece pc = piece(k);
    const size_t pieceEnd = pc.from + pc.units.size();
    // Occurrences across the gap in front of this piece: they begin in the m - 1 places before it.
    if (k > 0 && m > 1 && pc.from > junctionFrom) {
      const size_t a = std::max(junctionFrom, pc.from >= m - 1 ? pc.from - (m - 1) : 0);
      const size_t b = std::min(pc.from + m - 1, end);
      if (a < b) {
        std::u16string window;
        for (size_t i = a; i < b; ++i) window += at(i);
        const size_t found = findUnits(window, what);
        if (found != kNotFound && a + found < pc.from && a + found < before) return static_cast<int32_t>(a + found + 1);
      }
    }
    junctionFrom = std::max(junctionFrom, pc.from);
    // Occurrences inside this piece.
    const size_t a = std::max(from, pc.from);
    const size_t b = std::min(end, pieceEnd);
    if (a < b) {
      const size_t found = findUnits(pc.units.substr(a - pc.from, b - a), what);
      if (found != kNotFound && a + found < before) return static_cast<int32_t>(a + found + 1);
    }
    if (pieceEnd >= end) break;
  }
  return 0;
}

int32_t CutText::count(char16_t c) const {
  int32_t n = 0;
  for (int k = 0; k < 3; ++k) {
    const std::u16string_view u = piece(k).units;
    n += static_cast<int32_t>(std::count(u.begin(), u.end(), c));
  }
  return n;
}

std::u16string CutText::text() const {
  std::u16string t;
  t.reserve(static_cast<size_t>(length()));
  for (int k = 0; k < 3; ++k) t += piece(k).units;
  return t;
}
