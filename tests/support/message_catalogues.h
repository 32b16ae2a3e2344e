// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/utf.h"

// The Japanese translations in the installed packages' message catalogues (the .mo files msgunfmt reads):
// short real texts, from one word to a paragraph, none of them written for these tests.
namespace catalogues {

inline uint32_t word(const std::string& mo, size_t at, bool swapped) {
  if (at + 4 > mo.size()) return 0;
  uint32_t w = 0;
  std::memcpy(&w, mo.data() + at, 4);
  return swapped ? __builtin_bswap32(w) : w;
}

// The text converted by the C library, shift state closed at the end; "" when it does not convert.
inline std::string converted(const std::string& text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in = text;
  std::string out(in.size() * 4 + 16, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
                  iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  if (!ok) return {};
  out.resize(out.size() - outLeft);
  return out;
}

// The text in UTF-8, from the catalogue's charset; "" when it does not convert.
inline std::string toUtf8From(const std::string& charset, const std::string& text) {
  return charset == "UTF-8" || charset == "utf-8" ? text : converted(text, charset.c_str(), "UTF-8");
}

// Every translation of one catalogue in UTF-8, each form of a plural on its own; the header entry, which
// names the catalogue's charset, is left out.
inline void addTranslations(const std::string& mo, std::set<std::string>& into) {
  constexpr uint32_t kMagic = 0x950412de;
  const bool swapped = word(mo, 0, false) != kMagic;
  if (word(mo, 0, swapped) != kMagic) return;
  const uint32_t count = word(mo, 8, swapped);
  const uint32_t table = word(mo, 16, swapped);
  std::string charset = "UTF-8";
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t length = word(mo, table + 8 * i, swapped);
    const uint32_t offset = word(mo, table + 8 * i + 4, swapped);
    if (length == 0 || offset + uint64_t{length} > mo.size()) continue;
    const std::string text = mo.substr(offset, length);
    if (const auto at = text.find("charset="); text.find("Content-Type:") != std::string::npos) {
      if (at != std::string::npos) charset = text.substr(at + 8, text.find_first_of(" \n;", at) - at - 8);
      continue;
    }
    size_t start = 0;
    for (size_t nul = text.find('\0'); start <= text.size(); nul = text.find('\0', start)) {
      if (nul == std::string::npos) nul = text.size();
      const std::string form = toUtf8From(charset, text.substr(start, nul - start));
      if (std::any_of(form.begin(), form.end(), [](char c) { return (c & 0x80) != 0; })) into.insert(form);
      start = nul + 1;
    }
  }
}

// The distinct Japanese translations (UTF-8) of every catalogue under /usr/share/locale/ja, in a fixed order.
inline std::vector<std::string> japaneseTranslations() {
  std::set<std::string> all;
  const std::filesystem::path folder = "/usr/share/locale/ja/LC_MESSAGES";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".mo") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    addTranslations(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), all);
  }
  return {all.begin(), all.end()};
}

// The katakana words of a UTF-8 text in half-width katakana, one space between them, as menus and short
// labels of old pages are written; "" when it has none.
inline std::string halfWidthKatakanaWords(const std::string& utf8) {
  static const std::u32string full =
      U"ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトドナニヌネノ"
      U"ハバパヒビピフブプヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲンヴー";
  static const char* const half[] = {
      "ｧ",  "ｱ", "ｨ",  "ｲ",  "ｩ",  "ｳ",  "ｪ",  "ｴ", "ｫ",  "ｵ",  "ｶ",  "ｶﾞ", "ｷ",  "ｷﾞ", "ｸ",  "ｸﾞ", "ｹ",
      "ｹﾞ", "ｺ", "ｺﾞ", "ｻ",  "ｻﾞ", "ｼ",  "ｼﾞ", "ｽ", "ｽﾞ", "ｾ",  "ｾﾞ", "ｿ",  "ｿﾞ", "ﾀ",  "ﾀﾞ", "ﾁ",  "ﾁﾞ",
      "ｯ",  "ﾂ", "ﾂﾞ", "ﾃ",  "ﾃﾞ", "ﾄ",  "ﾄﾞ", "ﾅ", "ﾆ",  "ﾇ",  "ﾈ",  "ﾉ",  "ﾊ",  "ﾊﾞ", "ﾊﾟ", "ﾋ",  "ﾋﾞ",
      "ﾋﾟ", "ﾌ", "ﾌﾞ", "ﾌﾟ", "ﾍ",  "ﾍﾞ", "ﾍﾟ", "ﾎ", "ﾎﾞ", "ﾎﾟ", "ﾏ",  "ﾐ",  "ﾑ",  "ﾒ",  "ﾓ",  "ｬ",  "ﾔ",
      "ｭ",  "ﾕ", "ｮ",  "ﾖ",  "ﾗ",  "ﾘ",  "ﾙ",  "ﾚ", "ﾛ",  "ﾜ",  "ﾜ",  "ｲ",  "ｴ",  "ｦ",  "ﾝ",  "ｳﾞ", "ｰ"};
  std::string words, word;
  const std::u16string text = fromUtf8(utf8);
  for (size_t i = 0; i <= text.size(); ++i) {
    const size_t at = i < text.size() ? full.find(text[i]) : std::u32string::npos;
    if (at != std::u32string::npos) {
      word += half[at];
      continue;
    }
    if (!word.empty()) words += (words.empty() ? "" : " ") + word;
    word.clear();
  }
  return words;
}

}  // namespace catalogues
