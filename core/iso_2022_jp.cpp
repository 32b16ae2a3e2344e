// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/iso_2022_jp.h"

#include "core/code_page_tables.h"
#include "core/raw_byte.h"

namespace {
constexpr std::string_view kToJis = "\x1B$B";
constexpr std::string_view kToAscii = "\x1B(B";
constexpr char kEscape = '\x1B';

bool isJisByte(unsigned char b) { return b >= 0x21 && b <= 0x7E; }

// The two bytes of JIS X 0208 that c has in EUC-JP, less 0x80 each; Missing for a code outside that set.
Fit jisPair(char32_t c, std::string& pair) {
  std::string euc;
  const Fit fit = appendEucJp(euc, c);
  const auto lead = euc.size() == 2 ? static_cast<unsigned char>(euc[0]) : 0;
  if (fit == Fit::Missing || lead < 0xA1) return Fit::Missing;
  pair = {static_cast<char>(lead - 0x80), static_cast<char>(static_cast<unsigned char>(euc[1]) - 0x80)};
  return fit;
}
}  // namespace

std::u16string decodeIso2022JpKeeping(std::string_view bytes) {
  if (std::optional<std::u16string> text = decodeIso2022Jp(bytes)) return std::move(*text);
  std::u16string text;
  text.reserve(bytes.size());
  for (const char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    text += byte < 0x80 ? static_cast<char16_t>(byte) : rawByteUnit(byte);
  }
  return text;
}

std::optional<std::u16string> decodeIso2022Jp(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  bool inJis = false;
  size_t i = 0;
  while (i < bytes.size()) {
    const std::string_view rest = bytes.substr(i);
    if (rest.starts_with(kToJis) || rest.starts_with(kToAscii)) {
      const bool toJis = rest.starts_with(kToJis);
      // An escape that changes nothing, or one before no character of its set (the end closes JIS only),
      // is not what the writer makes.
      if (toJis == inJis) return std::nullopt;
      inJis = toJis;
      i += kToJis.size();
      const bool atEnd = i == bytes.size();
      if ((toJis && atEnd) || bytes.substr(i).starts_with("\x1B")) return std::nullopt;
      continue;
    }
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x80 || b == static_cast<unsigned char>(kEscape)) return std::nullopt;
    if (!inJis) {
      text += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    if (i + 1 >= bytes.size() || !isJisByte(b) || !isJisByte(static_cast<unsigned char>(bytes[i + 1])))
      return std::nullopt;
    const char16_t c = kEucJp0208[b - 0x21][static_cast<unsigned char>(bytes[i + 1]) - 0x21];
    std::string pair;
    // A pair of no character, or of one written under another pair, would not come back the same.
    if (c == kNoCharacter || c == kSecondCode || jisPair(c, pair) != Fit::Exact || pair != bytes.substr(i, 2))
      return std::nullopt;
    text += c;
    i += 2;
  }
  if (inJis) return std::nullopt;
  return text;
}

Fit Iso2022JpWriter::append(char32_t c) {
  if (c < 0x80 || (c <= 0xFFFF && isRawByteUnit(static_cast<char16_t>(c)))) {
    if (inJis_) out_ += kToAscii;
    inJis_ = false;
    out_ += c < 0x80 ? static_cast<char>(c) : rawByteOf(static_cast<char16_t>(c));
    return Fit::Exact;
  }
  std::string pair;
  const Fit fit = jisPair(c, pair);
  if (fit == Fit::Missing) return fit;
  if (!inJis_) out_ += kToJis;
  inJis_ = true;
  out_ += pair;
  return fit;
}

void Iso2022JpWriter::finish() {
  if (inJis_) out_ += kToAscii;
  inJis_ = false;
}

Fit iso2022JpFit(char32_t c) {
  if (c < 0x80 || (c <= 0xFFFF && isRawByteUnit(static_cast<char16_t>(c)))) return Fit::Exact;
  std::string pair;
  return jisPair(c, pair);
}
