// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/encoding_detection.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "core/code_page.h"
#include "core/code_page_tables.h"
#include "core/iso_2022_jp.h"
#include "core/raw_byte.h"
#include "core/utf.h"
#include "files/charset_declaration.h"
#include "files/common_kanji.h"

namespace {
// Whether the tail is the beginning of a valid sequence that the end of the data cut off.
bool isCutSequence(std::string_view tail) {
  if (tail.size() >= 4) return false;
  for (const char second : {'\x80', '\x90', '\xA0'}) {
    std::string whole(tail);
    if (whole.size() == 1) whole += second;
    whole.resize(4, '\x80');
    char32_t c = 0;
    if (static_cast<size_t>(utf8SequenceAt(whole, 0, c)) > tail.size()) return true;
  }
  return false;
}

// Valid UTF-8 with at least one byte beyond ASCII; the last character may be cut.
bool isUtf8Text(std::string_view bytes) {
  bool beyondAscii = false;
  const size_t valid = validUtf8Prefix(bytes, beyondAscii);
  return valid == bytes.size() ? beyondAscii : isCutSequence(bytes.substr(valid));
}

// How much one unit beside the kanji looks like Japanese.
constexpr int8_t weightBesideKanji(char16_t c) {
  if (c >= 0x3041 && c <= 0x30FF) return 3;  // hiragana, katakana
  if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF5E)) return 2;
  if (c >= 0xFF61 && c <= 0xFF9F) return 1;  // half-width katakana
  if (isRawByteUnit(c)) return -10;
  if (c >= 0xE000 && c <= 0xF8FF) return -5;  // user-defined area
  return 0;
}

// Those weights by rows of 256 units: a row that weighs nothing, and the rows that do. Looked up rather
// than tested, since mixed kana, kanji and markup mispredict every branch.
constexpr char16_t kWeighedRows[] = {0x0000, 0x3000, 0xDC00, 0xE000, 0xFF00};
constexpr auto kRowWeights = [] {
  std::array<std::array<int8_t, 256>, std::size(kWeighedRows)> rows{};
  for (size_t r = 0; r < rows.size(); ++r)
    for (int low = 0; low < 256; ++low) rows[r][low] = weightBesideKanji(static_cast<char16_t>(kWeighedRows[r] | low));
  return rows;
}();
constexpr auto kRowOf = [] {
  std::array<uint8_t, 256> of{};
  of[0x30] = 1;
  of[0xDC] = 2;
  for (int high = 0xE0; high <= 0xF8; ++high) of[high] = 3;
  of[0xFF] = 4;
  return of;
}();

int weightOf(char16_t c) { return kRowWeights[kRowOf[c >> 8]][c & 0xFF] + 2 * isLevel1Kanji(c); }

// Texts shorter than this are never taken to have had their last character cut off.
constexpr size_t kShortestCut = 64;

constexpr bool isHalfWidthKana(char16_t c) { return c >= 0xFF66 && c <= 0xFF9D; }

// What a half-width katakana weighs beside the one before it, over its weight alone. Words in half-width
// katakana follow the rules of the script: voicing marks only after the kana that take them, small kana
// after the kana they go with, the long vowel mark and ﾝ only after a kana. Kanji in EUC-JP read as code
// page 932 break them often and keep them seldom.
int halfWidthInContext(char16_t before, char16_t c) {
  constexpr int kBroken = -4;
  constexpr int kConfirmed = 2;  // at most 3 with the unit's own weight, as eucJpScoreBound counts
  const auto among = [before](std::u16string_view kana) { return kana.find(before) != std::u16string_view::npos; };
  const bool afterKana = isHalfWidthKana(before) || before == u'ﾞ' || before == u'ﾟ';
  if (c == u'ﾞ') return among(u"ｳｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎ") ? kConfirmed : kBroken;
  if (c == u'ﾟ') return among(u"ﾊﾋﾌﾍﾎ") ? kConfirmed : kBroken;
  if (c >= u'ｧ' && c <= u'ｫ') return !afterKana ? kBroken : among(u"ｳｸｼﾁﾂﾃﾄﾌﾞ") ? kConfirmed : 0;
  if (c >= u'ｬ' && c <= u'ｮ') return !afterKana ? kBroken : among(u"ｷｼﾁﾆﾋﾐﾘﾞﾟ") ? kConfirmed : 0;
  if (c == u'ｰ') return afterKana ? 1 : kBroken;
  if (c == u'ｯ' || c == u'ﾝ') return afterKana ? 0 : kBroken;
  return 0;
}

// Texts up to this many units are weighed unit by unit beside their neighbours: a label or a title has
// few characters to tell its encoding by. A longer text says it by its kana alone, and faster.
constexpr size_t kWeighedInContext = 1024;

// How much the decoded text looks like Japanese: kana and punctuation weigh most, kanji of the first level
// next; bytes that are no character weigh heavily against. In a short text, a common kanji weighs more
// unless a rare one stands beside it (two common kanji make a word; a common and a rare one are more often
// four kana of code page 932 misread), and half-width katakana weigh by the rules of their script. A cut
// last character is forgiven in a text that is not very short.
int japaneseScore(const std::u16string& text) {
  int score = 0;
  size_t end = text.size();
  // A very short text is a whole one: its last character was not cut.
  if (end >= kShortestCut)
    for (int k = 0; k < 2 && end > 0 && isRawByteUnit(text[end - 1]); ++k) --end;
  if (end <= kWeighedInContext) {
    for (size_t k = 0; k < end; ++k) {
      const char16_t c = text[k];
      const char16_t before = k > 0 ? text[k - 1] : u' ';
      const char16_t after = k + 1 < end ? text[k + 1] : u' ';
      score += weightOf(c);
      if (c >= 0xFF61) score += halfWidthInContext(before, c);
      score += static_cast<int>(isCommonKanji(c) && !isRareKanji(before) && !isRareKanji(after));
    }
    return score;
  }
  size_t i = 0;
  // A block of markup weighs nothing.
  for (; i + kAsciiBlock <= end; i += kAsciiBlock)
    if (!isAsciiBlock(text.data() + i))
      for (size_t k = i; k < i + kAsciiBlock; ++k) score += weightOf(text[k]);
  for (; i < end; ++i) score += weightOf(text[i]);
  return score;
}

// The most japaneseScore can give for the bytes decoded as EUC-JP. A byte from 0x80 to 0x8D, from 0x90
// to 0xA0, or 0xFF is part of no EUC-JP character: it stays raw and weighs -10 (the last two may be
// forgiven). Any other byte beyond ASCII is at best half of a character weighing at most 3.
int eucJpScoreBound(std::string_view bytes) {
  // Counted without a branch, so the counts go many bytes at a time.
  int never = 0;
  int beyondAscii = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    beyondAscii += b >= 0x80;
    never += b == 0xFF || (b >= 0x80 && b <= 0xA0 && b != 0x8E && b != 0x8F);
  }
  return (beyondAscii - never) * 3 / 2 - 10 * std::max(0, never - 2);
}
}  // namespace

FileFormat detectEncoding(std::string_view bytes, std::u16string* decoded) {
  FileFormat format;
  if (bytes.starts_with("\xEF\xBB\xBF")) return {Encoding::Utf8, true};
  if (bytes.starts_with("\xFF\xFE") && isValidUtf16(bytes.substr(2), false)) return {Encoding::Utf16Le, true};
  if (bytes.starts_with("\xFE\xFF") && isValidUtf16(bytes.substr(2), true)) return {Encoding::Utf16Be, true};
  // Its escapes are unambiguous: no other encoding's text holds ESC $ B. Only bytes that are written back
  // the same are read in it.
  if (bytes.find("\x1B$B") != std::string_view::npos) {
    if (std::optional<std::u16string> text = decodeIso2022Jp(bytes)) {
      if (decoded) *decoded = std::move(*text);
      format.encoding = Encoding::Iso2022Jp;
      return format;
    }
  }
  if (isUtf8Text(bytes)) return {Encoding::Utf8, false};
  // ISO-2022-JP goes by its escapes alone: a page declared so and not written so is some other encoding.
  if (const auto declaration = findCharsetDeclaration(bytes);
      declaration && declaration->encoding && *declaration->encoding != Encoding::Iso2022Jp) {
    format.encoding = *declaration->encoding;
    return format;
  }
  const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) != 0; });
  if (!beyondAscii) return format;
  std::u16string cp932 = decodeCp932(bytes);
  const int cp932Score = japaneseScore(cp932);
  // Most code page 932 pages rule EUC-JP out by their bytes alone, without decoding them again.
  std::u16string eucJp;
  if (eucJpScoreBound(bytes) > cp932Score) eucJp = decodeEucJp(bytes);
  const bool isEucJp = !eucJp.empty() && japaneseScore(eucJp) > cp932Score;
  if (isEucJp) format.encoding = Encoding::EucJp;
  if (decoded) *decoded = std::move(isEucJp ? eucJp : cp932);
  return format;
}

LineEnd lineEndOf(std::u16string_view text) {
  if (text.empty()) return LineEnd::CrLf;
  // Each pair of neighbours at once, without a branch, so the pairs go many at a time: a CR is CR LF with
  // an LF after it and alone before anything else; an LF is alone after anything but a CR.
  const size_t n = text.size();
  char16_t crLf = 0;
  char16_t cr = text[n - 1] == u'\r';
  char16_t lf = text[0] == u'\n';
  for (size_t i = 0; i + 1 < n; ++i) {
    const char16_t isCr = text[i] == u'\r';
    const char16_t isLf = text[i + 1] == u'\n';
    crLf |= isCr & isLf;
    cr |= isCr & !isLf;
    lf |= isLf & !isCr;
  }
  const int kinds = (crLf != 0) + (lf != 0) + (cr != 0);
  if (kinds > 1) return LineEnd::Mixed;
  if (lf) return LineEnd::Lf;
  if (cr) return LineEnd::Cr;
  return LineEnd::CrLf;
}
