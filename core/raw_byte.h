// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// A byte of a file that is no valid character in the file's encoding stays in the text as the unpaired
// low surrogate U+DC80 + byte, and is written back as that byte. No valid file of any encoding decodes
// to an unpaired surrogate, so such a unit never stands for a character. Only bytes 0x80-0xFF are ever
// raw: every byte below is a character of its own in all of the program's encodings.
inline constexpr char16_t kRawByteFirst = 0xDC80;
inline constexpr char16_t kRawByteLast = 0xDCFF;

constexpr char16_t rawByteUnit(uint8_t byte) { return static_cast<char16_t>(0xDC00 + byte); }
constexpr bool isRawByteUnit(char16_t unit) { return unit >= kRawByteFirst && unit <= kRawByteLast; }
constexpr char rawByteOf(char16_t unit) { return static_cast<char>(unit - 0xDC00); }
