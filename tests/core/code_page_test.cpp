// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <optional>
#include <random>
#include <tuple>

#include "core/code_page.h"
#include "core/raw_byte.h"

namespace {
// The bytes between the letters a and b.
std::string between(std::initializer_list<int> values) {
  std::string s(1, 'a');
  for (int v : values) s += static_cast<char>(v);
  s += 'b';
  return s;
}

TEST(CodePage932, DecodesTextAsTheWindowsCodePageDoes) {
  const struct {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"\x93\xfa\x96\x7b\x8c\xea", u"日本語"},
      {"\\~\r\n", u"\\~\r\n"},                 // ASCII stays ASCII, line ends untouched
      {"\xb1\xdf", u"ｱﾟ"},                     // half-width katakana
      {"\x81\x60\x81\x5c\x81\x45", u"～―・"},  // the code page's own wave dash, dash and middle dot
      {"\x87\x40\x87\x54", u"①Ⅰ"},             // NEC row 13
      {"\xfa\x40\xfa\x5c\xfb\x40", u"ⅰ纊涖"},  // IBM extension rows
      {"\xf0\x40", u"\uE000"},                 // user-defined area
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeCp932(c.bytes), c.text);
    EXPECT_EQ(encodeCp932(c.text), c.bytes);
  }
}

TEST(CodePage932, EveryByteAndBytepairComesBackUnchanged) {
  // Each sequence stands between two letters, so a broken pair cannot borrow from its neighbours.
  for (int first = 0; first < 256; ++first) {
    const std::string single = between({first});
    ASSERT_EQ(encodeCp932(decodeCp932(single)), single) << first;
    for (int second = 0; second < 256; ++second) {
      const std::string pair = between({first, second});
      ASSERT_EQ(encodeCp932(decodeCp932(pair)), pair) << first << " " << second;
    }
  }
}

TEST(CodePage932, RandomBytesComeBackUnchanged) {
  std::mt19937 rng(20240);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(rng() % 64, '\0');
    // Bias towards lead bytes, where the code page has its traps.
    for (char& b : bytes) b = static_cast<char>(rng() % 3 == 0 ? 0x80 + rng() % 0x80 : rng() & 0xFF);
    ASSERT_EQ(encodeCp932(decodeCp932(bytes)), bytes) << "round " << round;
  }
  // A lone lead byte at the end.
  EXPECT_EQ(encodeCp932(decodeCp932("ab\x82")), "ab\x82");
}

TEST(CodePage932, APairWhoseCharacterHasAnotherCodeStaysTwoRawBytes) {
  // ≒ in NEC row 13 is also 81 E0; 纊 in the NEC-selected IBM rows is also FA 5C. Kept as they are, the
  // second byte must not start a character of its own with the letter behind it.
  for (const std::string& pair : {std::string("\x87\x90"), std::string("\xed\x40"), std::string("\xfa\x4a")}) {
    const std::u16string text = decodeCp932(pair + "\x82\xa0");
    ASSERT_EQ(text.size(), 3u) << std::hex << int(static_cast<unsigned char>(pair[0]));
    EXPECT_EQ(text.back(), u'あ');
    EXPECT_EQ(encodeCp932(text), pair + "\x82\xa0");
  }
}

TEST(CodePage932, WhatTheCodePageLacksIsWrittenAsAQuestionMark) {
  EXPECT_EQ(encodeCp932(u"caf\u00e9"), "caf?");
  EXPECT_EQ(encodeCp932(u"\U0001F600x"), "?x");  // a surrogate pair is one character
  EXPECT_EQ(encodeCp932(u"\xD800x"), "?x");      // a lone surrogate too
  EXPECT_EQ(encodeCp932(u"한국"), "??");
}
}  // namespace

namespace {
// What the C library's converter makes of bytes, or nullopt where it fails.
std::optional<std::u16string> libraryDecode(const char* encoding, const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-16LE", encoding);
  std::string in = bytes;
  std::string out(16, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
  std::u16string text;
  for (size_t i = 0; i + 1 < out.size() - outLeft; i += 2)
    text += static_cast<char16_t>(static_cast<unsigned char>(out[i]) | static_cast<unsigned char>(out[i + 1]) << 8);
  return text;
}

std::optional<std::string> libraryEncode(const char* encoding, char16_t c) {
  iconv_t cd = iconv_open(encoding, "UTF-16LE");
  std::string in{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  std::string out(8, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// The built-in tables read every code as the C library does, except the second codes of twice-held
// characters, which stay raw so they save as they came.
TEST(CodePageTables, ReadEveryCodeAsTheCLibraryDoes) {
  const auto check = [](const char* encoding, const std::string& bytes, const std::u16string& mine) {
    const std::optional<std::u16string> library = libraryDecode(encoding, bytes);
    const bool raw = std::any_of(mine.begin(), mine.end(), isRawByteUnit);
    if (!library) {
      ASSERT_TRUE(raw) << encoding << " " << std::hex << bytes.size();
    } else if (!raw) {
      ASSERT_EQ(mine, *library) << encoding;
    } else {
      // Kept raw: the library writes that character under another code.
      ASSERT_EQ(library->size(), 1u);
      ASSERT_NE(libraryEncode(encoding, (*library)[0]), bytes);
    }
  };
  for (int a = 0; a < 256; ++a) {
    const std::string single(1, static_cast<char>(a));
    check("CP932", single, decodeCp932(single));
    for (int b = 0x40; b < 256; ++b) {
      const std::string pair{static_cast<char>(a), static_cast<char>(b)};
      check("CP932", pair, decodeCp932(pair));
      if (a >= 0xA1 || a == 0x8E) check("EUC-JP", pair, decodeEucJp(pair));
    }
  }
  for (int a = 0xA1; a <= 0xFE; ++a)
    for (int b = 0xA1; b <= 0xFE; ++b) {
      const std::string triple{'\x8F', static_cast<char>(a), static_cast<char>(b)};
      check("EUC-JP", triple, decodeEucJp(triple));
    }
}

// Each character is written as the C library writes it, and called Changed where those bytes read back
// as another character, Equivalent where that other is its canonical twin.
TEST(CodePageTables, WriteEveryCharacterAsTheCLibraryDoes) {
  for (const auto& [name, append, decode] :
       {std::tuple{"CP932", &appendCp932, &decodeCp932}, std::tuple{"EUC-JP", &appendEucJp, &decodeEucJp}}) {
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      // The library writes C1 controls into EUC-JP as single bytes; we read those bytes as raw, so they
      // speak against EUC-JP when the encoding is guessed.
      if (c >= 0x80 && c <= 0x9F && name == std::string("EUC-JP")) continue;
      std::string mine;
      const Fit fit = append(mine, c);
      const std::optional<std::string> library = libraryEncode(name, static_cast<char16_t>(c));
      if (fit == Fit::Exact || fit == Fit::Changed) {
        ASSERT_EQ(std::optional<std::string>(mine), library) << name << " U+" << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(decode(mine) == std::u16string(1, static_cast<char16_t>(c)), fit == Fit::Exact)
            << std::hex << static_cast<unsigned>(c);
      } else if (fit == Fit::Equivalent) {
        ASSERT_NE(decode(mine), std::u16string(1, static_cast<char16_t>(c)));
      } else {
        ASSERT_FALSE(library.has_value()) << name << " U+" << std::hex << static_cast<unsigned>(c);
      }
    }
  }
  std::string bytes;
  EXPECT_EQ(appendCp932(bytes, 0x301C), Fit::Equivalent);
  EXPECT_EQ(appendCp932(bytes, 0x00A5), Fit::Changed);
  EXPECT_EQ(appendEucJp(bytes, 0x2014), Fit::Equivalent);  // the library lacks it; its twin U+2015 is there
  EXPECT_EQ(appendCp932(bytes, 0xF780), Fit::Missing);
  EXPECT_EQ(bytes, "\x81\x60\x5c\xa1\xbd");
}
}  // namespace
