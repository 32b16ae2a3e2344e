// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The UTF-8 the text box holds for a document text. A raw byte (core/raw_byte.h) is held as that
// invalid byte, which the widget shows as a hex box and counts as one character and one UTF-16 unit,
// as the text does. A raw lead byte that would form a valid character with the raw bytes behind it
// (E3 81 82 kept raw in a code page 932 file) is held as the marker byte instead, never valid in
// UTF-8, with its value kept beside in a hidden indicator.
inline constexpr unsigned char kRawMarker = 0xC0;

struct ScintillaBytes {
  std::string bytes;
  std::vector<std::pair<size_t, uint8_t>> markers;  // byte offset, the raw byte it stands for
};

// Of the text made of parts, one after the other (each part starts with a whole character).
ScintillaBytes toScintillaBytes(std::initializer_list<std::u16string_view> parts);

// The text of bytes read from the box at firstPosition; markerValue tells the raw byte a marker byte at
// a position of the box stands for, or -1 where it is a raw C0 of its own.
std::u16string fromScintillaBytes(std::string_view bytes, long firstPosition,
                                  const std::function<int(long position)>& markerValue);
