// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// Decoding tables of code page 932 and EUC-JP, generated at build time from the C library's converters
// (tools/generate_code_page_tables.cpp), so the program loads no converter when it runs.
//
// An entry is the UTF-16 unit of the character, or one of these two markers; neither is a character any
// of the two encodings can hold.
inline constexpr char16_t kNoCharacter = 0xFFFE;  // not a valid sequence
// A valid sequence whose character is written back under another code (the code page holds some
// characters twice); the decoder keeps its bytes raw so they are saved as they came.
inline constexpr char16_t kSecondCode = 0xFFFF;

// Code page 932: single bytes, and pairs by lead 0x81-0x9F, 0xE0-0xFC (60 rows) and trail 0x40-0xFC.
inline constexpr int kCp932Trails = 0xFC - 0x40 + 1;
extern const char16_t kCp932Single[256];
extern const char16_t kCp932Pairs[60][kCp932Trails];

// EUC-JP: JIS X 0208 (two bytes 0xA1-0xFE), JIS X 0212 (0x8F and two bytes), half-width katakana
// (0x8E and 0xA1-0xDF). Bytes below 0x80 are ASCII.
extern const char16_t kEucJp0208[94][94];
extern const char16_t kEucJp0212[94][94];
extern const char16_t kEucJpKana[63];

// Characters the C library's converter writes although the bytes read back as another character
// (¥ as 0x5C, the canonical twins of the Japanese punctuation): character, bytes (at most 3, big end
// first), and the number of bytes.
struct LossyCode {
  char16_t character;
  uint32_t bytes;
  uint8_t length;
};
extern const LossyCode kCp932Lossy[];
extern const int kCp932LossyCount;
extern const LossyCode kEucJpLossy[];
extern const int kEucJpLossyCount;

// The common kanji: those of U+4E00-U+9FFF that JIS X 0208 holds below row 48 (an EUC-JP lead byte below
// 0xD0), one bit for each unit of the BMP, lowest bit first; a lookup needs no range check.
extern const uint64_t kLevel1Kanji[0x10000 / 64];

inline bool isLevel1Kanji(char16_t c) { return (kLevel1Kanji[c / 64] >> c % 64 & 1) != 0; }
