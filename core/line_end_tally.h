// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "core/file_format.h"

// How many of each kind of line end a stretch of text holds.
struct LineEndCounts {
  ptrdiff_t crLf = 0;
  ptrdiff_t lf = 0;
  ptrdiff_t cr = 0;

  // The kind the text holds: Mixed for more than one; whenNone for a text without line ends.
  LineEnd kind(LineEnd whenNone) const;
  LineEndCounts& operator+=(const LineEndCounts& o);
  LineEndCounts& operator-=(const LineEndCounts& o);
  bool operator==(const LineEndCounts&) const = default;
};

// The line ends that start among the characters [from, to) of text: a CR with an LF behind it is one CR LF,
// counted at the CR; an LF counts alone only without a CR before it. Neighbours outside text count as none.
LineEndCounts countLineEnds(std::string_view text, size_t from, size_t to);

// The line ends of a text that changes, kept without reading the whole of it: each change recounts only
// the characters it touches and their neighbours, before it and, once it is done, after it.
class LineEndTally {
 public:
  // The text's bytes [from, to), cut off at its end.
  using Bytes = std::function<std::string_view(size_t from, size_t to)>;
  explicit LineEndTally(Bytes bytes) : bytes_(std::move(bytes)) {}

  // Called before removed bytes at position give way to inserted ones.
  void beforeChange(size_t position, size_t removed, size_t inserted);
  // Called instead before the whole text goes: nothing of it need be counted.
  void clear();
  LineEndCounts counts();

 private:
  LineEndCounts countAround(size_t from, size_t to) const;
  void settle();

  Bytes bytes_;
  LineEndCounts counts_;
  std::optional<std::pair<size_t, size_t>> pending_;  // the stretch of the last change, not yet counted again
};
