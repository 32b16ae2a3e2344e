// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "core/text_encoding.h"
#include "files/encoding_detection.h"
#include "support/message_catalogues.h"

namespace {

// Lengths in bytes of the encoded text: under 16, to 63, to 256, and longer.
constexpr std::array<size_t, 3> kBucketEnds = {16, 64, 257};
constexpr const char* kBucketNames[] = {"< 16", "16-63", "64-256", "> 256"};

size_t bucketOf(size_t bytes) {
  size_t b = 0;
  while (b < kBucketEnds.size() && bytes >= kBucketEnds[b]) ++b;
  return b;
}

struct Tally {
  std::array<size_t, 4> right{}, all{};
  double percent(size_t from, size_t to) const {
    size_t r = 0, a = 0;
    for (size_t b = from; b < to; ++b) r += right[b], a += all[b];
    return a == 0 ? 100.0 : 100.0 * static_cast<double>(r) / static_cast<double>(a);
  }
};

}  // namespace

// Each translation in each Japanese encoding that holds it, detected without a declaration: right for
// EUC-JP at least 99.5 % of the time at 256 bytes or less (98.2 % when only kana and the kanji's level
// counted), every time for code page 932 and UTF-8, and longer texts always.
TEST(EncodingDetectionCorpus, TranslationsOfTheInstalledPackagesAreReadInTheirEncoding) {
  const std::vector<std::string> texts = catalogues::japaneseTranslations();
  if (texts.size() < 1000) GTEST_SKIP() << "only " << texts.size() << " Japanese translations installed";
  const struct {
    const char* name;
    const char* iconvName;
    Encoding encoding;
    double leastUpTo256;
    bool halfWidth = false;
  } encodings[] = {{"EUC-JP", "EUC-JP", Encoding::EucJp, 99.5},
                   {"CP932", "CP932", Encoding::ShiftJis, 100},
                   {"UTF-8", "UTF-8", Encoding::Utf8, 100},
                   {"ISO-2022-JP", "ISO-2022-JP", Encoding::Iso2022Jp, 100},
                   // The hardest code page 932 texts: half-width katakana and nothing else beyond ASCII, where
                   // two kana have the bytes of one kanji in EUC-JP. 98.35 % before common kanji counted.
                   {"CP932 half-width", "CP932", Encoding::ShiftJis, 98.0, true}};
  for (const auto& e : encodings) {
    Tally tally;
    for (const std::string& translation : texts) {
      const std::string text = e.halfWidth ? catalogues::halfWidthKatakanaWords(translation) : translation;
      if (text.empty()) continue;
      const std::string bytes = catalogues::converted(text, "UTF-8", e.iconvName);
      if (bytes.empty()) continue;  // a character this encoding lacks
      const size_t b = bucketOf(bytes.size());
      ++tally.all[b];
      tally.right[b] += detectEncoding(bytes).encoding == e.encoding;
    }
    std::printf("%-16s", e.name);
    for (size_t b = 0; b < 4; ++b)
      std::printf("  %s: %zu/%zu %.2f%%", kBucketNames[b], tally.right[b], tally.all[b], tally.percent(b, b + 1));
    std::printf("  <= 256: %.2f%%\n", tally.percent(0, 3));
    EXPECT_GE(tally.percent(0, 3), e.leastUpTo256) << e.name;
    EXPECT_EQ(tally.percent(3, 4), 100.0) << e.name;
  }
}

// What the C library writes in ISO-2022-JP is read as the translation and written back byte for byte.
TEST(EncodingDetectionCorpus, IsoTwentyTwentyTwoJpComesBackByteForByte) {
  const std::vector<std::string> texts = catalogues::japaneseTranslations();
  if (texts.size() < 1000) GTEST_SKIP() << "only " << texts.size() << " Japanese translations installed";
  size_t checked = 0;
  for (const std::string& text : texts) {
    const std::string bytes = catalogues::converted(text, "UTF-8", "ISO-2022-JP");
    if (bytes.empty()) continue;
    std::u16string decoded;
    ASSERT_EQ(detectEncoding(bytes, &decoded).encoding, Encoding::Iso2022Jp) << text;
    ASSERT_EQ(toUtf8(decoded), text);
    ASSERT_EQ(encodeText(decoded, Encoding::Iso2022Jp, Unfit::CharacterReference), bytes) << text;
    ++checked;
  }
  EXPECT_GT(checked, texts.size() * 9 / 10);
}
