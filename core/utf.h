// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// UTF-16 text of the program to and from UTF-8 bytes (file names, settings, messages of the C library).
// Decoding is strict: overlong forms, surrogates, code points past U+10FFFF and cut sequences are
// invalid, and each of their bytes becomes U+FFFD. An unpaired surrogate becomes U+FFFD in UTF-8.
std::string toUtf8(std::u16string_view s);
std::u16string fromUtf8(std::string_view s);

// The same for document text: an invalid byte stays a raw byte (core/raw_byte.h) and a raw byte is
// written as itself, so any bytes come back unchanged.
std::string encodeUtf8Keeping(std::u16string_view s);
std::u16string decodeUtf8Keeping(std::string_view s);

// The length of the valid UTF-8 sequence at s[i] with its code point, or 0 when none starts there.
int utf8SequenceAt(std::string_view s, size_t i, char32_t& c);

// UTF-16 in either byte order; only whole UTF-16 is read this way, so a unit that is half of no pair
// merely becomes U+FFFD.
std::u16string decodeUtf16(std::string_view s, bool bigEndian);
// Whether s is whole UTF-16 (even length, every surrogate paired).
bool isValidUtf16(std::string_view s, bool bigEndian);

constexpr bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
// Whether every surrogate of s is half of a pair, or, where rawBytesToo, the unit of a raw byte.
bool surrogatesPaired(std::u16string_view s, bool rawBytesToo);

// The code point at s[i], stepping i past it; an unpaired surrogate (a raw byte too) is its own.
char32_t nextCodePoint(std::u16string_view s, size_t& i);

// How many units or bytes at the start of s are ASCII (below 0x80); long runs are checked eight bytes at
// a time, since most of an HTML page is ASCII.
size_t asciiPrefix(std::u16string_view s);
size_t asciiPrefix(std::string_view s);
// Whether the kAsciiBlock bytes or units at p are all ASCII: a whole block of markup is copied at once.
inline constexpr size_t kAsciiBlock = 8;
inline bool isAsciiBlock(const char* p) {
  uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080) == 0;
}
inline bool isAsciiBlock(const char16_t* p) {
  uint64_t words[2] = {};
  std::memcpy(words, p, sizeof words);
  return ((words[0] | words[1]) & 0xFF80FF80FF80FF80) == 0;
}
// The length of the longest start of s that is valid UTF-8, and whether it holds a byte beyond ASCII.
size_t validUtf8Prefix(std::string_view s, bool& beyondAscii);
// Appends ASCII units as bytes, or ASCII bytes as units.
void appendAscii(std::string& out, std::u16string_view ascii);
void appendAscii(std::u16string& out, std::string_view ascii);

// Appends the UTF-8 bytes of code point c.
void appendUtf8(std::string& out, char32_t c);
// Appends c as one or two UTF-16 units.
void appendUtf16(std::u16string& out, char32_t c);

// A number as decimal digits, with a minus sign when negative.
std::u16string toDecimal(int64_t n);
