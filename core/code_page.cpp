// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/code_page.h"

#include <array>
#include <vector>

#include "core/code_page_tables.h"
#include "core/raw_byte.h"
#include "core/utf.h"

namespace {
bool isCp932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Closes the gap between the two lead ranges: 0x81 gives row 0, 0x9F row 30, 0xE0 row 31 and 0xFC
// row 59. The byte must have passed isCp932Lead, or the row falls outside the table.
int cp932Row(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F; }
bool isEucByte(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }

// A byte kept as it came: below 0x80 a character of its own, above it a raw byte.
char16_t keptByte(unsigned char b) { return b < 0x80 ? static_cast<char16_t>(b) : rawByteUnit(b); }

// The canonical twins: an input method on Linux types the first; the code pages hold the second.
constexpr std::array<std::pair<char16_t, char16_t>, 7> kTwins{{{0x301C, 0xFF5E},
                                                               {0x2212, 0xFF0D},
                                                               {0x2016, 0x2225},
                                                               {0x2014, 0x2015},
                                                               {0x00A2, 0xFFE0},
                                                               {0x00A3, 0xFFE1},
                                                               {0x00AC, 0xFFE2}}};

// Each BMP character's code: bytes big end first, length in the top byte, fit above that; 0 is none.
class EncodeTable {
 public:
  // The order matters: the exact codes first, then the lossy ones, and the twins last, because
  // twin() decides by what the table already holds. Of the two calls for a pair at most one has an
  // effect, as a code copied from a twin is no longer Exact.
  template <typename ForEachCode>
  EncodeTable(ForEachCode forEachCode, const LossyCode* lossy, int lossyCount) : codes_(0x10000, 0) {
    forEachCode([&](char16_t c, uint32_t bytes, int length) { set(c, bytes, length, Fit::Exact); });
    for (int i = 0; i < lossyCount; ++i) set(lossy[i].character, lossy[i].bytes, lossy[i].length, Fit::Changed);
    for (const auto& [a, b] : kTwins) {
      twin(a, b);
      twin(b, a);
    }
  }

  Fit fit(char32_t c) const {
    const uint32_t code = c > 0xFFFF ? 0 : codes_[c];
    return code == 0 ? Fit::Missing : static_cast<Fit>(code >> 28);
  }

  // Writes the bytes from the highest down, so 0x8140 with length 2 goes out as 0x81, 0x40. On
  // Missing nothing is appended, and the caller chooses the substitute.
  Fit append(std::string& out, char32_t c) const {
    if (c > 0xFFFF) return Fit::Missing;
    const uint32_t code = codes_[c];
    if (code == 0) return Fit::Missing;
    const int length = static_cast<int>(code >> 24 & 0xF);
    for (int k = length - 1; k >= 0; --k) out += static_cast<char>(code >> (8 * k) & 0xFF);
    return static_cast<Fit>(code >> 28);
  }

 private:
  // Bits 0-23 hold the bytes, 24-27 the length, 28-31 the fit. The length keeps the entry of
  // U+0000 from being 0, which would read as no code. A later call for the same character replaces
  // the earlier one.
  void set(char16_t c, uint32_t bytes, int length, Fit fit) {
    codes_[c] = bytes | static_cast<uint32_t>(length) << 24 | static_cast<uint32_t>(fit) << 28;
  }
  // A twin the encoding lacks, or holds only as another character, goes silently to its twin's own code.
  void twin(char16_t c, char16_t other) {
    const uint32_t otherCode = codes_[other];
    if (otherCode == 0 || static_cast<Fit>(otherCode >> 28) != Fit::Exact) return;
    if (codes_[c] != 0 && static_cast<Fit>(codes_[c] >> 28) == Fit::Exact) return;
    // The mask keeps the bytes and the length and clears the old fit.
    codes_[c] = (otherCode & 0x0FFFFFFF) | static_cast<uint32_t>(Fit::Equivalent) << 28;
  }

  std::vector<uint32_t> codes_;
};

// Codes marked kSecondCode are left out of encoding, so a character is written with its main code
// only.
bool isCharacter(char16_t entry) { return entry != kNoCharacter && entry != kSecondCode; }

// The table is built at the first call and kept until the program ends.
const EncodeTable& cp932Codes() {
  static const EncodeTable table(
      [](auto set) {
        for (int b = 0; b < 256; ++b)
          if (isCharacter(kCp932Single[b])) set(kCp932Single[b], static_cast<uint32_t>(b), 1);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
          if (!isCp932Lead(static_cast<unsigned char>(lead))) continue;
          for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char16_t c = kCp932Pairs[cp932Row(static_cast<unsigned char>(lead))][trail - 0x40];
            if (isCharacter(c)) set(c, static_cast<uint32_t>(lead << 8 | trail), 2);
          }
        }
      },
      kCp932Lossy, kCp932LossyCount);
  return table;
}

const EncodeTable& eucJpCodes() {
  static const EncodeTable table(
      [](auto set) {
        for (int b = 0; b < 0x80; ++b) set(static_cast<char16_t>(b), static_cast<uint32_t>(b), 1);
        // The 63 kana take 0x8EA1 to 0x8EDF.
        for (int i = 0; i < 63; ++i)
          if (isCharacter(kEucJpKana[i])) set(kEucJpKana[i], static_cast<uint32_t>(0x8EA1 + i), 2);
        for (int row = 0; row < 94; ++row) {
          for (int cell = 0; cell < 94; ++cell) {
            // Row 0, cell 0 is 0xA1A1 and row 93, cell 93 is 0xFEFE; the second table uses the
            // same two bytes behind a 0x8F.
            const auto code = static_cast<uint32_t>((0xA1 + row) << 8 | (0xA1 + cell));
            if (isCharacter(kEucJp0208[row][cell])) set(kEucJp0208[row][cell], code, 2);
            if (isCharacter(kEucJp0212[row][cell])) set(kEucJp0212[row][cell], 0x8F0000 | code, 3);
          }
        }
      },
      kEucJpLossy, kEucJpLossyCount);
  return table;
}
}  // namespace

std::u16string decodeCp932(std::string_view bytes) {
  // Every byte gives at most one unit: the text is written in place and cut to length at the end.
  std::u16string text(bytes.size(), u'\0');
  char16_t* out = text.data();
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      // The length is tested first, so the block test does not read past the end of the bytes.
      if (i + kAsciiBlock <= bytes.size() && isAsciiBlock(bytes.data() + i)) {
        for (size_t k = 0; k < kAsciiBlock; ++k) out[k] = static_cast<unsigned char>(bytes[i + k]);
        out += kAsciiBlock;
        i += kAsciiBlock;
      } else {
        *out++ = b;
        ++i;
      }
      continue;
    }
    if (isCp932Lead(b) && i + 1 < bytes.size()) {
      const auto trail = static_cast<unsigned char>(bytes[i + 1]);
      // A trail outside 0x40-0xFC has no column in the table and must not index it.
      const char16_t c = trail >= 0x40 && trail <= 0xFC ? kCp932Pairs[cp932Row(b)][trail - 0x40] : kNoCharacter;
      if (c != kNoCharacter) {
        // A pair under its second code stays two raw bytes, so its trail cannot start a character.
        if (c == kSecondCode) {
          *out++ = keptByte(b);
          *out++ = keptByte(trail);
        } else {
          *out++ = c;
        }
        i += 2;
        continue;
      }
    }
    // A lead byte that gets here is the last byte or has no valid pair. It alone is kept raw and
    // the next byte is read afresh: 0x81 0x20 gives a raw 0x81 and a space.
    const char16_t single = isCp932Lead(b) ? kNoCharacter : kCp932Single[b];
    *out++ = single == kSecondCode || single == kNoCharacter ? keptByte(b) : single;
    ++i;
  }
  text.resize(static_cast<size_t>(out - text.data()));
  return text;
}

std::u16string decodeEucJp(std::string_view bytes) {
  // Every byte gives at most one unit: the text is written in place and cut to length at the end.
  std::u16string text(bytes.size(), u'\0');
  char16_t* out = text.data();
  size_t i = 0;
  // Past the end it gives 0, which fails each range test below, so a sequence cut short falls back
  // to one raw byte.
  const auto at = [&](size_t k) { return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0; };
  while (i < bytes.size()) {
    if (i + kAsciiBlock <= bytes.size() && isAsciiBlock(bytes.data() + i)) {
      for (size_t k = 0; k < kAsciiBlock; ++k) out[k] = static_cast<unsigned char>(bytes[i + k]);
      out += kAsciiBlock;
      i += kAsciiBlock;
      continue;
    }
    const unsigned char b = at(0);
    size_t length = 1;
    char16_t c = kNoCharacter;
    if (b < 0x80) {
      c = b;
    } else if (b == 0x8E && at(1) >= 0xA1 && at(1) <= 0xDF) {
      length = 2;
      c = kEucJpKana[at(1) - 0xA1];
    } else if (b == 0x8F && isEucByte(at(1)) && isEucByte(at(2))) {
      length = 3;
      c = kEucJp0212[at(1) - 0xA1][at(2) - 0xA1];
    } else if (isEucByte(b) && isEucByte(at(1))) {
      length = 2;
      c = kEucJp0208[b - 0xA1][at(1) - 0xA1];
    }
    // An unassigned code keeps its first byte raw; the rest may begin a character.
    if (c == kNoCharacter) {
      length = 1;
      *out++ = keptByte(b);
    } else if (c == kSecondCode) {
      // The whole code stays raw, two or three units, so its later bytes are not taken for the
      // start of another character.
      for (size_t k = 0; k < length; ++k) *out++ = keptByte(at(k));
    } else {
      *out++ = c;
    }
    i += length;
  }
  text.resize(static_cast<size_t>(out - text.data()));
  return text;
}

Fit appendCp932(std::string& out, char32_t c) { return cp932Codes().append(out, c); }
Fit cp932Fit(char32_t c) { return cp932Codes().fit(c); }
Fit eucJpFit(char32_t c) { return eucJpCodes().fit(c); }
Fit appendEucJp(std::string& out, char32_t c) { return eucJpCodes().append(out, c); }

std::string encodeCp932(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  size_t i = 0;
  while (i < text.size()) {
    const char32_t c = nextCodePoint(text, i);
    // Raw units are tested before the table, so a byte that decoding kept goes back out as the
    // same byte.
    if (c <= 0xFFFF && isRawByteUnit(static_cast<char16_t>(c)))
      out += rawByteOf(static_cast<char16_t>(c));
    else if (appendCp932(out, c) == Fit::Missing)
      out += '?';
  }
  return out;
}
