// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "core/raw_byte.h"

namespace {
// Converts between UTF-16 text and UTF-8 or UTF-16 bytes, and checks whether either is well
// formed. Both UTF-8 directions are one template each, which takes a callable for invalid input:
// the plain functions pass one that gives U+FFFD, the Keeping ones one that carries raw bytes
// through. utf8SequenceAt is the only judge of what valid UTF-8 is, for decoding and for
// validUtf8Prefix alike, and nextCodePoint decides what counts as a pair when encoding. ASCII
// takes a shortcut in whole blocks around both.
constexpr char16_t kReplacement = 0xFFFD;

// The ASCII units at the start of s, whole words first; high holds each unit's bits above 0x7F.
template <typename Unit>
size_t asciiRun(std::basic_string_view<Unit> s, uint64_t high) {
  // Eight bytes or four UTF-16 units to a word.
  constexpr size_t kPerWord = sizeof(uint64_t) / sizeof(Unit);
  size_t i = 0;
  for (; i + kPerWord <= s.size(); i += kPerWord) {
    uint64_t word = 0;
    std::memcpy(&word, s.data() + i, sizeof word);
    // The word with the first non-ASCII unit is left to the loop below, which finds the exact
    // place. That loop compares unsigned, as a signed char of 0x80 or more would be negative and
    // pass for ASCII.
    if (word & high) break;
  }
  while (i < s.size() && static_cast<std::make_unsigned_t<Unit>>(s[i]) < 0x80) ++i;
  return i;
}

template <typename To, typename From>
void appendConverted(std::basic_string<To>& out, std::basic_string_view<From> ascii) {
  // The cast below keeps the value only for ASCII, which the caller must have made sure of.
  const size_t at = out.size();
  out.resize(at + ascii.size());
  std::transform(ascii.begin(), ascii.end(), out.begin() + static_cast<std::ptrdiff_t>(at),
                 [](From unit) { return static_cast<To>(unit); });
}

template <typename Invalid>
std::string encodeUtf8(std::u16string_view s, Invalid invalid) {
  std::string out;
  // Three bytes per unit is the worst case: a unit of its own takes up to three, a pair four for
  // its two units.
  out.reserve(s.size() * 3);
  size_t i = 0;
  while (i < s.size()) {
    if (const size_t ascii = asciiPrefix(s.substr(i))) {
      appendAscii(out, s.substr(i, ascii));
      i += ascii;
      continue;
    }
    // Pairs come back joined, so a surrogate seen here has no partner.
    const char32_t c = nextCodePoint(s, i);
    if (c >= 0xD800 && c <= 0xDFFF)
      invalid(out, static_cast<char16_t>(c));
    else
      appendUtf8(out, c);
  }
  return out;
}

template <typename Invalid>
std::u16string decodeUtf8(std::string_view s, Invalid invalid) {
  // Every byte gives at most one unit: the text is written in place and cut to length at the end.
  std::u16string out(s.size(), u'\0');
  char16_t* o = out.data();
  size_t i = 0;
  while (i < s.size()) {
    // The length is tested first because isAsciiBlock reads all eight bytes.
    if (i + kAsciiBlock <= s.size() && isAsciiBlock(s.data() + i)) {
      for (size_t k = 0; k < kAsciiBlock; ++k) o[k] = static_cast<unsigned char>(s[i + k]);
      o += kAsciiBlock;
      i += kAsciiBlock;
      continue;
    }
    char32_t c = 0;
    const int length = utf8SequenceAt(s, i, c);
    if (length == 0) {
      *o++ = invalid(static_cast<unsigned char>(s[i]));
      // Only one byte is passed, so each invalid byte gets a unit of its own and decoding picks up
      // again at the next: E3 81 41 gives two invalid units and then "A".
      ++i;
      continue;
    }
    // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00. Four bytes become two
    // units, still within the buffer.
    if (c >= 0x10000) {
      *o++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      *o++ = static_cast<char16_t>(c);
    }
    i += static_cast<size_t>(length);
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}
}  // namespace

// The whole of s is valid when the result equals its size. beyondAscii speaks for that prefix
// alone: an invalid byte that ends it does not set the flag.
size_t validUtf8Prefix(std::string_view s, bool& beyondAscii) {
  beyondAscii = false;
  size_t i = 0;
  while (i < s.size()) {
    if (i + kAsciiBlock <= s.size() && isAsciiBlock(s.data() + i)) {
      i += kAsciiBlock;
      continue;
    }
    char32_t c = 0;
    const int length = utf8SequenceAt(s, i, c);
    if (length == 0) break;
    beyondAscii = beyondAscii || length > 1;
    i += static_cast<size_t>(length);
  }
  return i;
}

// The masks repeat the same pattern for each unit, so they work in either byte order of the
// machine.
size_t asciiPrefix(std::u16string_view s) { return asciiRun(s, 0xFF80FF80FF80FF80); }
size_t asciiPrefix(std::string_view s) { return asciiRun(s, 0x8080808080808080); }
void appendAscii(std::string& out, std::u16string_view ascii) { appendConverted(out, ascii); }
void appendAscii(std::u16string& out, std::string_view ascii) { appendConverted(out, ascii); }

// Picks the shortest form, the only one utf8SequenceAt accepts: U+3042 becomes E3 81 82.
// Surrogates are not checked for here; callers sort them out first.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void appendUtf16(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
}

bool surrogatesPaired(std::u16string_view s, bool rawBytesToo) {
  size_t i = 0;
  while (i < s.size()) {
    // Whole blocks without a surrogate are passed at once: a page has few raw bytes and fewer pairs.
    constexpr size_t kBlock = 32;
    if (i + kBlock <= s.size()) {
      unsigned surrogates = 0;
      // Gathered without a branch; the mask 0xF800 matches D800 to DFFF, both halves at once.
      for (size_t k = 0; k < kBlock; ++k) surrogates |= (s[i + k] & 0xF800) == 0xD800;
      if (surrogates == 0) {
        i += kBlock;
        continue;
      }
    }
    const size_t end = std::min(s.size(), i + kBlock);
    for (; i < end; ++i) {
      if (!isSurrogate(s[i]) || (rawBytesToo && isRawByteUnit(s[i]))) continue;
      // The partner is looked for in s, not in the block, so a pair may straddle two blocks; i
      // then ends one past end and the next block starts behind the pair.
      if (!isHighSurrogate(s[i]) || i + 1 == s.size() || !isLowSurrogate(s[i + 1])) return false;
      ++i;
    }
  }
  return true;
}

// Needs i < s.size(). It moves i by one or two, so loops built on it always advance.
char32_t nextCodePoint(std::u16string_view s, size_t& i) {
  const char32_t c = s[i++];
  if (isHighSurrogate(c) && i < s.size() && isLowSurrogate(s[i]))
    return 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
  return c;
}

// Leaves c untouched when it returns 0.
int utf8SequenceAt(std::string_view s, size_t i, char32_t& c) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    c = b;
    return 1;
  }
  // The second byte's range depends on the first, which rules out overlong forms, surrogates and code
  // points past U+10FFFF.
  int length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    // E0 80 would start an overlong form and ED A0 a surrogate; both fail at the second byte.
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    // A stray continuation byte, C0 or C1 (overlong ASCII), or F5 and above.
    return 0;
  }
  if (i + static_cast<size_t>(length) > s.size()) return 0;
  // Keeps the lead byte's payload: five, four or three bits for lengths two, three and four. E3 81
  // 82 gives 3, then 0xC1, then 0x3042.
  char32_t value = b & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if (k == 1 ? (cont < low || cont > high) : (cont & 0xC0) != 0x80) return 0;
    value = value << 6 | (cont & 0x3F);
  }
  c = value;
  return length;
}

std::string toUtf8(std::u16string_view s) {
  return encodeUtf8(s, [](std::string& out, char16_t) { appendUtf8(out, kReplacement); });
}

std::u16string fromUtf8(std::string_view s) {
  return decodeUtf8(s, [](unsigned char) { return kReplacement; });
}

std::string encodeUtf8Keeping(std::u16string_view s) {
  return encodeUtf8(s, [](std::string& out, char16_t unit) {
    if (isRawByteUnit(unit))
      out += rawByteOf(unit);
    else
      appendUtf8(out, kReplacement);
  });
}

std::u16string decodeUtf8Keeping(std::string_view s) {
  return decodeUtf8(s, [](unsigned char b) { return rawByteUnit(b); });
}

namespace {
// Needs two bytes at i. The unsigned casts keep a byte of 0x80 or more from spreading its sign
// into the other half.
char16_t unitAt(std::string_view s, size_t i, bool bigEndian) {
  const auto a = static_cast<unsigned char>(s[i]);
  const auto b = static_cast<unsigned char>(s[i + 1]);
  return static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
}
}  // namespace

bool isValidUtf16(std::string_view s, bool bigEndian) {
  if (s.size() % 2 != 0) return false;
  for (size_t i = 0; i < s.size(); i += 2) {
    const char16_t unit = unitAt(s, i, bigEndian);
    // The low half of a good pair is stepped over below, so one met here stands alone.
    if (isLowSurrogate(unit)) return false;
    if (isHighSurrogate(unit)) {
      if (i + 2 >= s.size() || !isLowSurrogate(unitAt(s, i + 2, bigEndian))) return false;
      i += 2;
    }
  }
  return true;
}

std::u16string decodeUtf16(std::string_view s, bool bigEndian) {
  std::u16string out;
  out.reserve(s.size() / 2);
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    const char16_t unit = unitAt(s, i, bigEndian);
    // A high surrogate looks ahead in the bytes, a low one back at what was written. An unpaired
    // high has already become U+FFFD, so D800 D800 DC00 gives U+FFFD and one whole pair.
    const bool paired = isHighSurrogate(unit) ? i + 3 < s.size() && isLowSurrogate(unitAt(s, i + 2, bigEndian))
                                              : isLowSurrogate(unit) && !out.empty() && isHighSurrogate(out.back());
    out += paired || !(isHighSurrogate(unit) || isLowSurrogate(unit)) ? unit : kReplacement;
  }
  return out;
}

std::u16string toDecimal(int64_t n) { return fromUtf8(std::to_string(n)); }
