#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "ui/scintilla_bytes.h"

// Replace all on the bytes the text box holds (ui/scintilla_bytes.h), for find and replacement texts made
// of whole characters. UTF-8 is self-synchronising and a raw byte never takes part in a valid character,
// so the matches of find's UTF-8 in the bytes are exactly the matches of find in the text.

// bytes upper-cased as core/case_fold.h does the text; every letter it changes keeps its byte length.
std::string foldedScintillaBytes(std::string_view bytes);

// Where the last occurrence of find in bytes starts, or npos: std::string_view::rfind compares at every
// position, this only where find's first byte stands.
size_t lastOccurrence(std::string_view bytes, std::string_view find);

struct ReplacedBytes {
  ScintillaBytes text;
  size_t count = 0;
  size_t end = 0;  // of the old bytes, behind the last match
};

// bytes with every non-overlapping match of find in haystack (bytes, or a folded copy of them) replaced
// by by, from left to right; marker bytes are carried over with the values markerValue tells for their
// offsets, and raw bytes that an empty replacement brought together into the form of a character become
// markers.
ReplacedBytes replaceEvery(std::string_view bytes, std::string_view haystack, std::string_view find,
                           std::string_view by, const std::function<int(long position)>& markerValue);
