// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/editor/scintilla_bytes.h"

// Replace all on the bytes the text box holds (ui/editor/scintilla_bytes.h), for find and replacement texts made
// of whole characters. UTF-8 is self-synchronising and a raw byte never takes part in a valid character,
// so the matches of find's UTF-8 in the bytes are exactly the matches of find in the text.

// bytes upper-cased as core/case_fold.h does the text; every letter it changes keeps its byte length.
std::string foldedScintillaBytes(std::string_view bytes);

// Where the last occurrence of find in bytes starts, or npos: std::string_view::rfind compares at every
// position, this only where find's first byte stands.
size_t lastOccurrence(std::string_view bytes, std::string_view find);

// The marker bytes in bytes that stand for another raw byte, with that byte: markerValue tells it for an
// offset, or -1 where the marker is a raw C0 of its own.
std::vector<std::pair<size_t, uint8_t>> rawMarkersIn(std::string_view bytes,
                                                     const std::function<int(long position)>& markerValue);

// About how long haystack gets with every match of find replaced by bySize bytes, judged from the
// matches in its first sample bytes; its own length where a match gets no longer.
size_t estimatedReplacedSize(std::string_view haystack, std::string_view find, size_t bySize, size_t sample);

struct ReplacedBytes {
  std::vector<std::pair<size_t, uint8_t>> markers;  // of the new bytes, as in ScintillaBytes
  size_t count = 0;
  size_t end = 0;   // of the old bytes, behind the last match
  size_t size = 0;  // of the new bytes
};

// bytes with every non-overlapping match of find in haystack (bytes, or a folded copy of them) replaced
// by by, from left to right, handed to write in order in pieces of about pieceBytes. oldMarkers (rawMarkersIn) are
// carried over. Raw bytes that an empty replacement brought together into the form of a character become markers; that
// may change the bytes before a join, so such a text goes in one piece. Touches nothing but its arguments, so it may
// run on another thread.
ReplacedBytes replaceEvery(std::string_view bytes, std::string_view haystack, std::string_view find,
                           std::string_view by, const std::vector<std::pair<size_t, uint8_t>>& oldMarkers,
                           size_t pieceBytes, const std::function<void(std::string piece)>& write);
