// SPDX-License-Identifier: GPL-3.0-or-later
// The open's text routines go many bytes at a time and look weights up; here each is held to a
// straightforward character-by-character reference on random pages made to hit their edges: ASCII runs
// of every length around a block, pairs of both Japanese encodings, UTF-8 good and bad, raw bytes, line
// ends of every kind and a cut last character.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

#include "core/code_page.h"
#include "core/code_page_tables.h"
#include "core/raw_byte.h"
#include "core/utf.h"
#include "files/common_kanji.h"
#include "files/encoding_detection.h"

namespace {
// Sends random pages through the program's decoders, encoding detection and line-end and surrogate
// checks, and compares the results with plain versions written here. The reference decoders
// rebuild the text one character at a time, keeping each undecodable byte as a unit of its own.
// The reference score then weighs the two Japanese readings, and detection must choose the one
// with the higher score. The references use the code tables of core/code_page_tables.h, so they
// check the walk over the bytes rather than the tables. The random seeds are fixed, so a failing
// round can be repeated.
char16_t kept(unsigned char b) { return b < 0x80 ? static_cast<char16_t>(b) : rawByteUnit(b); }

std::u16string referenceCp932(std::string_view bytes) {
  std::u16string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    // A lead byte at the very end has no trail and falls through to be kept as a single byte.
    if (lead && i + 1 < bytes.size()) {
      const auto trail = static_cast<unsigned char>(bytes[i + 1]);
      // Leads 0x81 to 0x9F fill rows 0 to 30, and 0xE0 to 0xFC carry on from row 31 (0x1F).
      const char16_t c = trail >= 0x40 && trail <= 0xFC
                             ? kCp932Pairs[b <= 0x9F ? b - 0x81 : b - 0xE0 + 0x1F][trail - 0x40]
                             : kNoCharacter;
      // The pair is used up, but both bytes are kept one by one instead of becoming a character.
      if (c == kSecondCode) {
        text += {kept(b), kept(trail)};
        ++i;
        continue;
      }
      if (c != kNoCharacter) {
        text += c;
        ++i;
        continue;
      }
    }
    // Reached by a lead only when its pair gave no character. Then just the lead is used up, and
    // the trail is read afresh on the next turn, perhaps as ASCII.
    const char16_t single = lead ? kNoCharacter : kCp932Single[b];
    text += single == kNoCharacter || single == kSecondCode ? kept(b) : single;
  }
  return text;
}

std::u16string referenceEucJp(std::string_view bytes) {
  std::u16string text;
  size_t i = 0;
  // Gives 0 past the end. 0 lies outside each range tested for a second or third byte, so a cut
  // character fails without a check of its own.
  const auto at = [&](size_t k) { return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0; };
  const auto euc = [](unsigned char b) { return b >= 0xA1 && b <= 0xFE; };
  while (i < bytes.size()) {
    size_t length = 1;
    char16_t c = kNoCharacter;
    if (at(0) < 0x80) {
      c = at(0);
    } else if (at(0) == 0x8E && at(1) >= 0xA1 && at(1) <= 0xDF) {
      length = 2;
      c = kEucJpKana[at(1) - 0xA1];
    } else if (at(0) == 0x8F && euc(at(1)) && euc(at(2))) {
      length = 3;
      c = kEucJp0212[at(1) - 0xA1][at(2) - 0xA1];
    } else if (euc(at(0)) && euc(at(1))) {
      length = 2;
      c = kEucJp0208[at(0) - 0xA1][at(1) - 0xA1];
    }
    // When a sequence is no character, only its first byte is used up, and reading starts again at
    // the next one.
    if (c == kNoCharacter) length = 1;
    // With kSecondCode the length stays, so all two or three bytes of the sequence are kept one by
    // one.
    if (c == kNoCharacter || c == kSecondCode)
      for (size_t k = 0; k < length; ++k) text += kept(at(k));
    else
      text += c;
    i += length;
  }
  return text;
}

// UTF-8 one sequence at a time; the invalid bytes as raw bytes or as U+FFFD. Also the valid length.
std::u16string referenceUtf8(std::string_view bytes, bool keeping, size_t* validLength = nullptr) {
  std::u16string text;
  bool valid = true;
  for (size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    const int length = utf8SequenceAt(bytes, i, c);
    if (length == 0) {
      // Set at the first invalid byte only; later ones do not move it. If there is none, the line
      // after the loop gives the whole length.
      if (valid && validLength) *validLength = i;
      valid = false;
      text += keeping ? rawByteUnit(static_cast<uint8_t>(bytes[i])) : u'\uFFFD';
      ++i;
      continue;
    }
    appendUtf16(text, c);
    i += static_cast<size_t>(length);
  }
  if (valid && validLength) *validLength = bytes.size();
  return text;
}

// Random pages of the fragments the routines treat differently; a clean page has only markup and kana,
// which either encoding reads nearly as well as the other.
std::string randomBytes(std::mt19937& rng, int japaneseBias, bool clean = false) {
  const std::u16string kJapanese =
      clean ? u"あいうえおかきくけこさしすせそたちつてと" : u"あいうアイウー日本語漢字鷗凜熙仝〇、。「」！ｶﾅﾟ①～￥";
  std::string bytes;
  const size_t fragments = rng() % 40;
  for (size_t f = 0; f < fragments; ++f) {
    // A clean page draws only 0 to 4, so it never gets the raw bytes, the UTF-8 or the broken
    // sequences of the later cases.
    switch (rng() % (clean ? 5 : 8)) {
      case 0:
      case 1: {
        static const char kAscii[] = "abcXYZ<>/=\" \t\r\n\r\n";
        for (size_t n = rng() % 20; n > 0; --n) bytes += kAscii[rng() % (sizeof kAscii - 1)];
        break;
      }
      case 2:
      case 3:
      case 4: {
        const char16_t c = kJapanese[rng() % kJapanese.size()];
        // The draw is 0 to 3, so a bias of 0 writes pure EUC-JP, 4 writes pure Shift_JIS, and 2
        // mixes them about half and half.
        if (static_cast<int>(rng() % 4) < japaneseBias)
          appendCp932(bytes, c);
        else
          appendEucJp(bytes, c);
        break;
      }
      case 5: bytes += static_cast<char>(0x80 + rng() % 0x80); break;
      // Characters of three bytes around the kana, or of four bytes from U+1F600 on, which need a
      // surrogate pair in UTF-16.
      case 6: appendUtf8(bytes, rng() % 2 ? 0x3042 + rng() % 80 : 0x1F600 + rng() % 80); break;
      default: {
        // Among these are an overlong form (C0 AF), an encoded surrogate (ED A0 80), a value above
        // U+10FFFF (F4 90 80) and sequences cut short.
        static const char* const kEdges[] = {"\x8F\xB0\xA1", "\x8E\xB1", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80",
                                             "\xE3\x81",     "\xFF",     "\x81\x7F", "\xA1",         "\x8F\xA1"};
        bytes += kEdges[rng() % std::size(kEdges)];
      }
    }
  }
  // A cut last character, now and then.
  if (!bytes.empty() && rng() % 4 == 0) bytes.pop_back();
  return bytes;
}

TEST(OpenTextReference, DecodersAndUtf8CheckMatchTheirReference) {
  std::mt19937 rng(5150);
  for (int round = 0; round < 3000; ++round) {
    const std::string bytes = randomBytes(rng, static_cast<int>(rng() % 5));
    ASSERT_EQ(decodeCp932(bytes), referenceCp932(bytes)) << "round " << round;
    ASSERT_EQ(decodeEucJp(bytes), referenceEucJp(bytes)) << "round " << round;
    size_t validLength = 0;
    ASSERT_EQ(decodeUtf8Keeping(bytes), referenceUtf8(bytes, true, &validLength)) << "round " << round;
    ASSERT_EQ(fromUtf8(bytes), referenceUtf8(bytes, false)) << "round " << round;
    bool beyondAscii = false;
    ASSERT_EQ(validUtf8Prefix(bytes, beyondAscii), validLength) << "round " << round;
    // beyondAscii speaks for the valid prefix alone, so bytes after the first invalid one must not
    // count here.
    const std::string_view valid = std::string_view(bytes).substr(0, validLength);
    ASSERT_EQ(beyondAscii, std::any_of(valid.begin(), valid.end(), [](char b) { return (b & 0x80) != 0; }));
  }
}

// What the program guessed by encoding each kanji to EUC-JP.
bool referenceLevel1(char16_t c) {
  std::string code;
  // Lead 0xD0 is row 48 of JIS X 0208, where the level 2 kanji begin. Lower rows hold kana and
  // symbols too, so callers first make sure that the character is a kanji.
  return appendEucJp(code, c) == Fit::Exact && code.size() == 2 && static_cast<unsigned char>(code[0]) < 0xD0;
}

bool kanji(char16_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

// A half-width katakana after the unit before it: the rules of the script kept or broken.
int referenceHalfWidth(char16_t before, char16_t c) {
  const std::u16string_view kana = u"ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
  const bool afterKana = kana.find(before) != std::u16string_view::npos;
  const auto after = [&](std::u16string_view these) { return these.find(before) != std::u16string_view::npos; };
  const std::u16string_view c16(&c, 1);
  // A voicing mark counts 3 after a kana that can take it, as in ｶﾞ, and -3 after anything else,
  // as in ｱﾞ.
  if (c == u'ﾞ') return after(u"ｳｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎ") ? 3 : -3;
  if (c == u'ﾟ') return after(u"ﾊﾋﾌﾍﾎ") ? 3 : -3;
  // Small vowels: -3 without a kana before them, 3 after one they usually follow, as in ﾌｧ, and 1
  // after any other kana.
  if (std::u16string_view(u"ｧｨｩｪｫ").find(c16) != std::u16string_view::npos)
    return !afterKana ? -3 : after(u"ｳｸｼﾁﾂﾃﾄﾌﾞ") ? 3 : 1;
  if (std::u16string_view(u"ｬｭｮ").find(c16) != std::u16string_view::npos)
    return !afterKana ? -3 : after(u"ｷｼﾁﾆﾋﾐﾘﾞﾟ") ? 3 : 1;
  if (c == u'ｰ') return afterKana ? 2 : -3;
  if (c == u'ｯ' || c == u'ﾝ') return afterKana ? 1 : -3;
  return 1;
}

int referenceScore(const std::u16string& text) {
  int score = 0;
  size_t end = text.size();
  // In a text of 64 units or more, up to two raw bytes at the end are left out. A character cut
  // off there would otherwise cost as much as 20 points.
  if (end >= 64)
    for (int k = 0; k < 2 && end > 0 && isRawByteUnit(text[end - 1]); ++k) --end;
  // Up to 1024 units the neighbours count as well. Beyond that, half-width kana give a flat 1 and
  // common kanji no extra point.
  const bool inContext = end <= 1024;
  for (size_t i = 0; i < end; ++i) {
    const char16_t c = text[i];
    // False past the end, so the last kanji can still earn its extra point.
    const auto rareKanji = [&](size_t k) { return k < end && kanji(text[k]) && !isCommonKanji(text[k]); };
    if (c >= 0x3041 && c <= 0x30FF)
      score += 3;
    else if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF5E))
      score += 2;
    else if (kanji(c))
      score += (referenceLevel1(c) ? 2 : 0) +
               (inContext && isCommonKanji(c) && !(i > 0 && rareKanji(i - 1)) && !rareKanji(i + 1));
    else if (c >= 0xFF61 && c <= 0xFF9F)
      score += inContext ? referenceHalfWidth(i > 0 ? text[i - 1] : u' ', c) : 1;
    else if (isRawByteUnit(c))
      score -= 10;
    else if (c >= 0xE000 && c <= 0xF8FF)
      score -= 5;
  }
  return score;
}

TEST(OpenTextReference, JapaneseEncodingIsChosenAsByTheReferenceScore) {
  // The counter is wider than the unit it tests; a char16_t would wrap to 0 after 0xFFFF and the
  // loop would not end.
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    const bool kanji = c >= 0x4E00 && c <= 0x9FFF;
    ASSERT_EQ(isLevel1Kanji(static_cast<char16_t>(c)), kanji && referenceLevel1(static_cast<char16_t>(c)))
        << static_cast<int>(c);
  }
  std::mt19937 rng(1985);
  int eucJp = 0, shiftJis = 0;
  for (int round = 0; round < 3000; ++round) {
    // Bytes that are no character in either encoding, nor a byte-order mark, keep the page from being
    // UTF-8 or ASCII.
    const std::string bytes = "\xFF\xFF" + randomBytes(rng, rng() % 2 ? 0 : static_cast<int>(rng() % 5), rng() % 2);
    const std::u16string cp932 = referenceCp932(bytes);
    const std::u16string euc = referenceEucJp(bytes);
    // A tie goes to Shift_JIS, and detection must do the same.
    const bool isEucJp = referenceScore(euc) > referenceScore(cp932);
    std::u16string decoded;
    const FileFormat found = detectEncoding(bytes, &decoded);
    ASSERT_EQ(found.encoding, isEucJp ? Encoding::EucJp : Encoding::ShiftJis) << "round " << round;
    ASSERT_EQ(decoded, isEucJp ? euc : cp932) << "round " << round;
    ++(isEucJp ? eucJp : shiftJis);
  }
  // Guards the test itself: if the random pages drifted to one side, the other choice would hardly
  // be checked.
  EXPECT_GT(eucJp, 100);
  EXPECT_GT(shiftJis, 300);
}

TEST(OpenTextReference, LineEndsAndSurrogatesMatchTheirReference) {
  const auto referenceLineEnd = [](std::u16string_view text) {
    bool crLf = false, lf = false, cr = false;
    for (size_t i = 0; i < text.size(); ++i) {
      // The LF of a pair is skipped, so "\r\n" does not count as a lone LF too.
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        crLf = true, ++i;
      else if (text[i] == u'\r')
        cr = true;
      else if (text[i] == u'\n')
        lf = true;
    }
    // More than one kind means Mixed. A text without any line end counts as CrLf.
    return crLf + lf + cr > 1 ? LineEnd::Mixed : lf ? LineEnd::Lf : cr ? LineEnd::Cr : LineEnd::CrLf;
  };
  const auto referencePaired = [](std::u16string_view s, bool rawBytesToo) {
    for (size_t i = 0; i < s.size(); ++i) {
      // Raw-byte units may stand alone if the caller allows it. This looks only at the start of a
      // step, so one that follows a high surrogate still completes a pair.
      if (!isSurrogate(s[i]) || (rawBytesToo && isRawByteUnit(s[i]))) continue;
      if (!isHighSurrogate(s[i]) || i + 1 == s.size() || !isLowSurrogate(s[i + 1])) return false;
      ++i;
    }
    return true;
  };
  // Mostly letters, so that line ends and surrogates fall at every place in and across blocks.
  const std::u16string alphabet = u"abcdefghijあ\r\n\xD83D\xDE00\xDC80\xDCFF\xDC00\xDBFF";
  std::mt19937 rng(7);
  for (int round = 0; round < 20000; ++round) {
    std::u16string text(rng() % 80, u'x');
    // Between 11 and 19 of the 19 units are in play: 11 gives letters alone, 13 adds both line-end
    // characters, and higher values bring in the surrogates one by one.
    const size_t spread = 11 + rng() % (alphabet.size() - 10);
    for (char16_t& unit : text) unit = alphabet[rng() % spread];
    ASSERT_EQ(lineEndOf(text), referenceLineEnd(text)) << "round " << round;
    for (const bool rawBytesToo : {false, true})
      ASSERT_EQ(surrogatesPaired(text, rawBytesToo), referencePaired(text, rawBytesToo)) << "round " << round;
  }
}
}  // namespace
