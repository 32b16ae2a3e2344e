#include <gtest/gtest.h>

#include <random>

#include "core/code_page.h"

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
      {"\\~\r\n", u"\\~\r\n"},                        // ASCII stays ASCII, line ends untouched
      {"\xb1\xdf", u"ｱﾟ"},                            // half-width katakana
      {"\x81\x60\x81\x5c\x81\x45", u"～―・"},          // the code page's own wave dash, dash and middle dot
      {"\x87\x40\x87\x54", u"①Ⅰ"},                    // NEC row 13
      {"\xfa\x40\xfa\x5c\xfb\x40", u"ⅰ纊涖"},           // IBM extension rows
      {"\xf0\x40", u"\uE000"},                        // user-defined area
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
  EXPECT_EQ(encodeCp932(u"\xD800x"), "?x");       // a lone surrogate too
  EXPECT_EQ(encodeCp932(u"한국"), "??");
}
}  // namespace
