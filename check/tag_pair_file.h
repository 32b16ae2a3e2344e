// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

inline constexpr char kTagPairFileName[] = "PelodekC.ini";

// The pairs of a tag pair file in file order, and the failure that stopped the reading, if any (the pairs
// read before it are kept).
struct TagPairs {
  std::vector<std::u16string> opening;
  std::vector<std::u16string> closing;
  std::optional<Failure> failure;
};

// Reads pairs (opening text, closing text) from the text of a tag pair file. Fields end at a comma or a
// line end (CR LF, LF or CR); spaces before a field are skipped; a field beginning with a double quotation
// mark runs to the next one, anything behind it up to the comma or line end is dropped; a field without
// marks keeps its spaces up to the comma or line end. A line end before a field starts is a blank line and
// skipped. A pair with an empty text is dropped, since it can never be checked. The end of the text inside
// a pair, or inside quotation marks, is a failure.
TagPairs readTagPairs(std::u16string_view text);

// The same from a file in code page 932; a missing or unreadable file is a failure.
TagPairs readTagPairFile(const std::filesystem::path& file);

// The tag pairs of the check, opening and closing texts, rebuilt from PelodekC.ini at every check.
struct TagLists {
  std::vector<std::u16string> opening;
  std::vector<std::u16string> closing;
};

// Refills the tag lists from PelodekC.ini in the program's folder. The message of the failure that stopped
// the reading, if any: its description followed by " (in redIni)".
std::optional<std::u16string> refillTagLists(TagLists& tagLists, const std::filesystem::path& programFolder);
