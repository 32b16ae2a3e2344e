// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/raw_byte.h"
#include "core/utf.h"

namespace {
std::u16string raw(std::initializer_list<int> bytes) {
  std::u16string s;
  for (const int b : bytes) s += rawByteUnit(static_cast<uint8_t>(b));
  return s;
}

TEST(Utf8, InvalidFormsAreBytesNotCharacters) {
  const struct {
    std::string bytes;
    std::u16string kept;  // what document text holds
  } cases[] = {
      {"\xE6\x97\xA5/\xF0\x9F\x98\x80", u"日/\U0001F600"},
      {"\xC0\xAF", raw({0xC0, 0xAF})},            // overlong "/"
      {"\xE0\x80\xAF", raw({0xE0, 0x80, 0xAF})},  // overlong "/" in three bytes
      {"\xC1\xBF", raw({0xC1, 0xBF})},            // overlong DEL
      {"\xF0\x80\x80\xAF", raw({0xF0, 0x80, 0x80, 0xAF})},
      {"\xED\xA0\x80", raw({0xED, 0xA0, 0x80})},            // a surrogate
      {"\xF4\x90\x80\x80", raw({0xF4, 0x90, 0x80, 0x80})},  // past U+10FFFF
      {"\xE6\x97x", raw({0xE6, 0x97}) + u"x"},              // cut
      {"\x80\xBF\xFE\xFF", raw({0x80, 0xBF, 0xFE, 0xFF})},
      {"\xEF\x9E\x80", u"\uF780"},  // a private-use character is a character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeUtf8Keeping(c.bytes), c.kept) << c.bytes;
    EXPECT_EQ(encodeUtf8Keeping(c.kept), c.bytes) << c.bytes;
    // Settings and names: each invalid byte is a replacement character, never "/" or DEL.
    std::u16string replaced = c.kept;
    for (char16_t& unit : replaced)
      if (isRawByteUnit(unit)) unit = u'\uFFFD';
    EXPECT_EQ(fromUtf8(c.bytes), replaced) << c.bytes;
  }
  // A raw byte unit is no character in UTF-8 of names and settings.
  EXPECT_EQ(toUtf8(raw({0xC0})), "\xEF\xBF\xBD");
}

// The ASCII stretches are converted a word at a time: whatever stands at any place in or after a word
// comes out the same.
TEST(Utf8, CharactersAnywhereAmongASCIIConvertAlike) {
  for (size_t at = 0; at < 20; ++at) {
    const std::string ascii(at, 'a');
    const std::u16string asciiUnits(at, u'a');
    const std::u16string text = asciiUnits + u"日" + asciiUnits + raw({0xE3}) + u"\x7F\U0001F600" + asciiUnits;
    const std::string bytes = ascii + "\xE6\x97\xA5" + ascii + "\xE3\x7F\xF0\x9F\x98\x80" + ascii;
    EXPECT_EQ(encodeUtf8Keeping(text), bytes) << at;
    EXPECT_EQ(decodeUtf8Keeping(bytes), text) << at;
    EXPECT_EQ(fromUtf8(toUtf8(asciiUnits + u"\u00E9" + asciiUnits)), asciiUnits + u"\u00E9" + asciiUnits) << at;
  }
}

TEST(Utf16, ReadsBothByteOrdersAndTellsWholeFromBroken) {
  EXPECT_EQ(decodeUtf16(std::string("<\0\x3D\xD8\x00\xDE", 6), false), u"<\U0001F600");
  EXPECT_EQ(decodeUtf16(std::string("\0<\xD8\x3D\xDE\x00", 6), true), u"<\U0001F600");
  EXPECT_TRUE(isValidUtf16(std::string("<\0\x3D\xD8\x00\xDE", 6), false));
  EXPECT_FALSE(isValidUtf16(std::string("<\0\x3D", 3), false));
  EXPECT_FALSE(isValidUtf16(std::string("\x00\xDE<\0", 4), false));
  EXPECT_FALSE(isValidUtf16(std::string("\x3D\xD8<\0", 4), false));
}
}  // namespace
