// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

// One bit for each unit of the BMP, lowest bit first; a lookup needs no range check.
using KanjiBits = std::array<uint64_t, 0x10000 / 64>;
// The kanji that school teaches first (the thousand or so of the first six years) and a few more of the
// most frequent: most Japanese text is written in these.
extern const KanjiBits kCommonKanji;
// The other unified kanji.
extern const KanjiBits kRareKanji;

inline bool isCommonKanji(char16_t c) { return (kCommonKanji[c / 64] >> (c % 64) & 1) != 0; }
inline bool isRareKanji(char16_t c) { return (kRareKanji[c / 64] >> (c % 64) & 1) != 0; }
