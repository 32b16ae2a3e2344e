// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "core/code_page.h"
#include "core/file_format.h"

// Document text to and from the bytes of a file in any of the program's encodings, byte-order mark
// aside. Every byte sequence decodes to a text that encodes back to exactly those bytes.
std::u16string decodeText(std::string_view bytes, Encoding encoding);

// How the encoding holds the code point (a raw byte unit counts as a code point of its own).
Fit fitOf(char32_t c, Encoding encoding);

// What becomes of a character the encoding holds only Changed or not at all.
enum class Unfit {
  CharacterReference,  // &#xE9;
  Replace,             // the converter's own choice: the other character, or "?" where there is none
};

std::string encodeText(std::u16string_view text, Encoding encoding, Unfit unfit);

// The byte-order mark of the encoding ("" for those that have none).
std::string_view byteOrderMark(Encoding encoding);
