// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

// Code page 932 (Windows Shift_JIS), the program's own encoding, and EUC-JP, from tables built with the
// program (core/code_page_tables.h). Bytes that are no character, and pairs the code page holds under a
// second code, decode to raw bytes (core/raw_byte.h), which encode back to those bytes, so opening and
// saving never alters bytes the user did not edit.
std::u16string decodeCp932(std::string_view bytes);
std::u16string decodeEucJp(std::string_view bytes);

// For names sent to an FTP server: a character the code page lacks is written as "?", one it holds only
// as another character (¥ as 0x5C) as that character. Documents go through the save guard instead.
std::string encodeCp932(std::u16string_view text);

// How a table encoding holds one character.
enum class Fit {
  Exact,       // its own code
  Equivalent,  // the code of its canonical twin (U+301C as the code page's wave dash): not worth a word
  Changed,     // the code of another character (¥ as the backslash)
  Missing,     // no code at all
};

// Appends the bytes of code point c unless it is Missing; raw bytes are the caller's business.
Fit appendCp932(std::string& out, char32_t c);
Fit appendEucJp(std::string& out, char32_t c);
// The same without the bytes.
Fit cp932Fit(char32_t c);
Fit eucJpFit(char32_t c);
