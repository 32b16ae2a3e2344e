// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/charset_declaration.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

namespace {
// Finds the charset label that a page declares about itself, in raw bytes or in UTF-16 text,
// through one set of templates. find steps from tag to tag and hands each meta tag to readMeta,
// which notes attribute values as positions rather than copies. The label comes from the charset
// attribute or, through labelInContent, from a content value, and encodingOfLabel turns it into an
// encoding. Positions count from the start of the searched text, so a caller can replace the label
// in place.
template <typename Char>
Char lower(Char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <typename Char>
bool isSpace(Char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Only s is folded, so word must be given in lower case. The length test comes first and keeps
// s[at + k] inside s.
template <typename Char>
bool startsWithFolded(std::basic_string_view<Char> s, size_t at, std::string_view word) {
  if (at + word.size() > s.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (lower(s[at + k]) != static_cast<Char>(word[k])) return false;
  return true;
}

template <typename Char>
bool equalsFolded(std::basic_string_view<Char> s, std::string_view word) {
  return s.size() == word.size() && startsWithFolded(s, 0, word);
}

// A value's place in the searched text. found tells an attribute with an empty value from one that
// is absent or has no "=".
struct Span {
  size_t offset = 0;
  size_t length = 0;
  bool found = false;
};

// Reads the attributes of a tag from s[i] to its '>'; returns false when the tag does not end.
template <typename Char>
bool readMeta(std::basic_string_view<Char> s, size_t& i, Span& charset, Span& httpEquiv, Span& content) {
  while (i < s.size()) {
    while (i < s.size() && (isSpace(s[i]) || s[i] == '/')) ++i;
    if (i >= s.size()) return false;
    if (s[i] == '>') {
      ++i;
      return true;
    }
    // A stray "=" gives an empty name, but the value branch below still moves i on, so the loop
    // cannot stall.
    const size_t nameStart = i;
    while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/') ++i;
    const auto name = s.substr(nameStart, i - nameStart);
    while (i < s.size() && isSpace(s[i])) ++i;
    Span value;
    if (i < s.size() && s[i] == '=') {
      ++i;
      while (i < s.size() && isSpace(s[i])) ++i;
      if (i >= s.size()) return false;
      // A quoted value may hold spaces and ">", while an unquoted one ends at either of them. A
      // quote still open at the end of the window makes the whole tag unfinished.
      if (s[i] == '"' || s[i] == '\'') {
        const Char quote = s[i++];
        value.offset = i;
        while (i < s.size() && s[i] != quote) ++i;
        if (i >= s.size()) return false;
        value.length = i - value.offset;
        ++i;
      } else {
        value.offset = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '>') ++i;
        value.length = i - value.offset;
      }
      value.found = true;
    }
    // The first attribute of a name that has a value wins, and later duplicates are ignored.
    if (equalsFolded(name, "charset") && !charset.found)
      charset = value;
    else if (equalsFolded(name, "http-equiv") && !httpEquiv.found)
      httpEquiv = value;
    else if (equalsFolded(name, "content") && !content.found)
      content = value;
  }
  return false;
}

// The label inside a content value: what follows "charset", optional spaces and "=".
template <typename Char>
Span labelInContent(std::basic_string_view<Char> s, Span content) {
  // In "text/html; charset=utf-8" the word is found at k = 11, "=" stands at 18 and the label
  // starts at 19 with length 5. The result adds content.offset, so it is a position in s and not
  // in the value.
  const auto value = s.substr(content.offset, content.length);
  for (size_t k = 0; k + 7 <= value.size(); ++k) {
    if (!startsWithFolded(value, k, "charset")) continue;
    size_t j = k + 7;
    while (j < value.size() && isSpace(value[j])) ++j;
    // The word without "=" after it is no declaration, and the search goes on behind it.
    if (j >= value.size() || value[j] != '=') continue;
    ++j;
    while (j < value.size() && isSpace(value[j])) ++j;
    if (j < value.size() && (value[j] == '"' || value[j] == '\'')) ++j;
    const size_t start = j;
    while (j < value.size() && !isSpace(value[j]) && value[j] != ';' && value[j] != '"' && value[j] != '\'') ++j;
    if (j == start) return {};
    return {content.offset + start, j - start, true};
  }
  return {};
}

template <typename Char>
std::optional<CharsetDeclaration> find(std::basic_string_view<Char> all) {
  // The window starts at 0, so offsets in s are also offsets in all. A tag, comment or script that
  // the window cuts off ends the search with no result.
  const auto s = all.substr(0, std::min(all.size(), kDeclarationWindow));
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    if (startsWithFolded(s, i, "<!--")) {
      size_t j = i + 4;
      while (j < s.size() && !startsWithFolded(s, j, "-->")) ++j;
      if (j >= s.size()) return std::nullopt;
      i = j + 3;
      continue;
    }
    // The name must end here, so that "<metadata>" is not taken for a meta tag.
    const auto endsName = [&](size_t at) { return at < s.size() && (isSpace(s[at]) || s[at] == '/' || s[at] == '>'); };
    if (startsWithFolded(s, i, "<script") && endsName(i + 7)) {
      size_t j = i + 7;
      while (j < s.size() && !startsWithFolded(s, j, "</script")) ++j;
      if (j >= s.size()) return std::nullopt;
      // Goes on behind "</script"; what is left of the end tag is passed over as plain text.
      i = j + 8;
      continue;
    }
    if (startsWithFolded(s, i, "<meta") && endsName(i + 5)) {
      i += 5;
      Span charset, httpEquiv, content;
      if (!readMeta(s, i, charset, httpEquiv, content)) return std::nullopt;
      // The charset attribute goes before http-equiv and content, which count only together.
      Span label = charset;
      if (!label.found && httpEquiv.found && content.found &&
          equalsFolded(s.substr(httpEquiv.offset, httpEquiv.length), "content-type"))
        label = labelInContent(s, content);
      // A meta tag without a label, such as one for a description, does not end the search.
      // readMeta has already moved i behind the tag.
      if (!label.found || label.length == 0) continue;
      std::u16string text;
      for (const Char c : s.substr(label.offset, label.length)) {
        const auto unit = static_cast<uint32_t>(static_cast<std::make_unsigned_t<Char>>(c));
        // A unit beyond ASCII becomes 0, which no known label contains, so such a label is
        // returned with its position but no encoding.
        text += static_cast<char16_t>(unit < 0x80 ? unit : 0);
      }
      return CharsetDeclaration{label.offset, label.length, encodingOfLabel(text)};
    }
    // Any other tag: on to its end, quotes and all.
    ++i;
    // Quoted values are skipped whole, so the ">" in title="a>b" does not end the tag.
    while (i < s.size() && s[i] != '>') {
      if (s[i] == '"' || s[i] == '\'') {
        const Char quote = s[i++];
        while (i < s.size() && s[i] != quote) ++i;
      }
      if (i < s.size()) ++i;
    }
  }
  return std::nullopt;
}
}  // namespace

std::optional<CharsetDeclaration> findCharsetDeclaration(std::string_view bytes) { return find(bytes); }
std::optional<CharsetDeclaration> findCharsetDeclaration(std::u16string_view text) { return find(text); }

std::optional<Encoding> encodingOfLabel(std::u16string_view label) {
  while (!label.empty() && isSpace(label.front())) label.remove_prefix(1);
  while (!label.empty() && isSpace(label.back())) label.remove_suffix(1);
  // The names must be in lower case, because equalsFolded folds only the label.
  static constexpr std::array<std::pair<std::string_view, Encoding>, 19> kLabels{{
      {"csshiftjis", Encoding::ShiftJis},
      {"ms932", Encoding::ShiftJis},
      {"ms_kanji", Encoding::ShiftJis},
      {"shift-jis", Encoding::ShiftJis},
      {"shift_jis", Encoding::ShiftJis},
      {"sjis", Encoding::ShiftJis},
      {"windows-31j", Encoding::ShiftJis},
      {"x-sjis", Encoding::ShiftJis},
      {"cseucpkdfmtjapanese", Encoding::EucJp},
      {"euc-jp", Encoding::EucJp},
      {"x-euc-jp", Encoding::EucJp},
      {"csiso2022jp", Encoding::Iso2022Jp},
      {"iso-2022-jp", Encoding::Iso2022Jp},
      {"unicode-1-1-utf-8", Encoding::Utf8},
      {"unicode11utf8", Encoding::Utf8},
      {"unicode20utf8", Encoding::Utf8},
      {"utf-8", Encoding::Utf8},
      {"utf8", Encoding::Utf8},
      {"x-unicode20utf8", Encoding::Utf8},
  }};
  for (const auto& [name, encoding] : kLabels)
    if (equalsFolded(label, name)) return encoding;
  return std::nullopt;
}

std::u16string labelOf(Encoding encoding) {
  switch (encoding) {
    case Encoding::ShiftJis: return u"Shift_JIS";
    case Encoding::EucJp: return u"EUC-JP";
    case Encoding::Iso2022Jp: return u"ISO-2022-JP";
    // Also the answer for the UTF-16 encodings, which have no label of their own here.
    default: return u"UTF-8";
  }
}
