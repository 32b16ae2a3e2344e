#include "files/encoding_detection.h"

#include <algorithm>
#include <string>

#include "core/code_page.h"
#include "core/raw_byte.h"
#include "core/utf.h"
#include "files/charset_declaration.h"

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
  size_t i = 0;
  while (i < bytes.size()) {
    char32_t c = 0;
    const int length = utf8SequenceAt(bytes, i, c);
    if (length == 0) return isCutSequence(bytes.substr(i));
    beyondAscii = beyondAscii || length > 1;
    i += static_cast<size_t>(length);
  }
  return beyondAscii;
}

bool isKanjiLevel1(char16_t c) {
  std::string code;
  return appendEucJp(code, c) == Fit::Exact && code.size() == 2 && static_cast<unsigned char>(code[0]) < 0xD0;
}

// How much the decoded text looks like Japanese: kana and punctuation weigh most, common kanji next;
// bytes that are no character weigh heavily against. A cut last character is forgiven.
int japaneseScore(const std::u16string& text) {
  int score = 0;
  size_t end = text.size();
  for (int k = 0; k < 2 && end > 0 && isRawByteUnit(text[end - 1]); ++k) --end;
  for (size_t i = 0; i < end; ++i) {
    const char16_t c = text[i];
    if (c < 0x80) continue;
    if (c >= 0x3041 && c <= 0x30FF)
      score += 3;  // hiragana, katakana
    else if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF5E))
      score += 2;
    else if (c >= 0x4E00 && c <= 0x9FFF)
      score += isKanjiLevel1(c) ? 2 : 0;
    else if (c >= 0xFF61 && c <= 0xFF9F)
      score += 1;  // half-width katakana
    else if (isRawByteUnit(c))
      score -= 10;
    else if (c >= 0xE000 && c <= 0xF8FF)
      score -= 5;  // user-defined area
  }
  return score;
}

// The most japaneseScore can give for the bytes decoded as EUC-JP. A byte from 0x80 to 0x8D, from 0x90
// to 0xA0, or 0xFF is part of no EUC-JP character: it stays raw and weighs -10 (the last two may be
// forgiven). Any other byte beyond ASCII is at best half of a character weighing at most 3.
int eucJpScoreBound(std::string_view bytes) {
  int never = 0;
  int other = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) continue;
    if (b == 0xFF || (b <= 0xA0 && b != 0x8E && b != 0x8F))
      ++never;
    else
      ++other;
  }
  return other * 3 / 2 - 10 * std::max(0, never - 2);
}
}  // namespace

FileFormat detectEncoding(std::string_view bytes, std::u16string* decoded) {
  FileFormat format;
  if (bytes.starts_with("\xEF\xBB\xBF")) return {Encoding::Utf8, true};
  if (bytes.starts_with("\xFF\xFE") && isValidUtf16(bytes.substr(2), false)) return {Encoding::Utf16Le, true};
  if (bytes.starts_with("\xFE\xFF") && isValidUtf16(bytes.substr(2), true)) return {Encoding::Utf16Be, true};
  if (isUtf8Text(bytes)) return {Encoding::Utf8, false};
  if (const auto declaration = findCharsetDeclaration(bytes); declaration && declaration->encoding) {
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
  bool crLf = false, lf = false, cr = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') {
        crLf = true;
        ++i;
      } else {
        cr = true;
      }
    } else if (text[i] == u'\n') {
      lf = true;
    }
  }
  const int kinds = crLf + lf + cr;
  if (kinds > 1) return LineEnd::Mixed;
  if (lf) return LineEnd::Lf;
  if (cr) return LineEnd::Cr;
  return LineEnd::CrLf;
}
