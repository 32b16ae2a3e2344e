// SPDX-License-Identifier: GPL-3.0-or-later
// The box's UTF-8 is written many units at a time; here it is held to a code point by code point
// reference on random texts of markup, kana, pairs, raw bytes (leads that form characters among them) and
// lone surrogates, cut into parts at random places, between the halves of a pair too.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/raw_byte.h"
#include "core/utf.h"
#include "ui/editor/scintilla_bytes.h"

namespace {
ScintillaBytes reference(const std::u16string& text) {
  ScintillaBytes out;
  std::vector<size_t> rawLeads;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = nextCodePoint(text, i);
    if (c <= 0xFFFF && isRawByteUnit(static_cast<char16_t>(c))) {
      const auto b = static_cast<unsigned char>(rawByteOf(static_cast<char16_t>(c)));
      if (b >= 0xC2 && b <= 0xF4) rawLeads.push_back(out.bytes.size());
      out.bytes += static_cast<char>(b);
    } else {
      appendUtf8(out.bytes, isSurrogate(c) ? 0xFFFD : c);
    }
  }
  for (const size_t at : rawLeads) {
    char32_t c = 0;
    if (utf8SequenceAt(out.bytes, at, c) == 0) continue;
    out.markers.emplace_back(at, static_cast<uint8_t>(out.bytes[at]));
    out.bytes[at] = static_cast<char>(kRawMarker);
  }
  return out;
}

TEST(ScintillaBytesReference, MatchesTheReferenceForAnyTextInAnyParts) {
  // Raw E3 81 82 reads as あ in UTF-8, raw F0 9F 81 82 as U+1F042, so their leads need a marker.
  const std::u16string alphabet = u"abcdefgh<>\r\nあ日é\xD83D\xDE00\xDCE3\xDC81\xDC82\xDCF0\xDC9F\xDCC0\xDC00\xDBFF";
  std::mt19937 rng(31);
  for (int round = 0; round < 20000; ++round) {
    std::u16string text(rng() % 60, u'x');
    const size_t spread = 9 + rng() % (alphabet.size() - 8);
    for (char16_t& unit : text) unit = alphabet[rng() % spread];
    const size_t first = text.empty() ? 0 : rng() % (text.size() + 1);
    const size_t second = first + (text.size() == first ? 0 : rng() % (text.size() - first + 1));
    const std::u16string_view whole(text);
    const ScintillaBytes held =
        toScintillaBytes({whole.substr(0, first), whole.substr(first, second - first), whole.substr(second)});
    const ScintillaBytes expected = reference(text);
    ASSERT_EQ(held.bytes, expected.bytes) << "round " << round;
    ASSERT_EQ(held.markers, expected.markers) << "round " << round;
  }
}
}  // namespace
