// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "check/cut_text.h"

namespace {

// Cuts and searches at random places, the gaps going wherever they are taken, against a plain string.
TEST(CutText, SearchesAndCutsLikeAPlainStringWhereverItsGapsStand) {
  // Few characters, so that the needles turn up often in short texts.
  const std::u16string alphabet = u"<>/ab";
  const std::u16string needles[] = {u"<", u"a", u"<a", u"</a>", u"ab<", u"<<>", u"b>/"};
  // A fixed seed: a failing round and step come up again on the next run.
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    std::u16string plain;
    const size_t size = rng() % 60;
    for (size_t i = 0; i < size; ++i) plain += alphabet[rng() % alphabet.size()];
    CutText cut(plain);
    for (int step = 0; step < 40; ++step) {
      SCOPED_TRACE(std::to_string(round) + "/" + std::to_string(step));
      const int32_t length = static_cast<int32_t>(plain.size());
      // Places count from 1. For five characters this gives 0 to 6, so both 0 and one past the end
      // are tried.
      const int32_t pos = static_cast<int32_t>(rng() % (plain.size() + 2));
      if (rng() % 3 == 0) {
        const int32_t n = static_cast<int32_t>(rng() % 8);
        cut.erase(pos, n);
        // An erase from outside the text or of nothing must change nothing; one running past the
        // end takes only what is there.
        if (pos >= 1 && pos <= length && n > 0) plain.erase(static_cast<size_t>(pos - 1), static_cast<size_t>(n));
      }
      const std::u16string& what = needles[rng() % std::size(needles)];
      // Drawn from the size after the cut; the largest start stands just past the last character,
      // where nothing can be found.
      const int32_t start = 1 + static_cast<int32_t>(rng() % (plain.size() + 1));
      const int32_t limit = start + static_cast<int32_t>(rng() % 20);
      const size_t at = plain.find(what, static_cast<size_t>(start - 1));
      // In "ab<a", "<a" is at index 2, so 3 is expected; 0 means not found.
      const int32_t expected = at == std::u16string::npos ? 0 : static_cast<int32_t>(at) + 1;
      ASSERT_EQ(cut.length(), static_cast<int32_t>(plain.size()));
      ASSERT_EQ(cut.find(what, start), expected);
      // Only where the match starts counts: with limit 4 a match at 3 is given even if it reaches
      // beyond, one at 4 is not.
      ASSERT_EQ(cut.findBefore(what, start, limit), expected != 0 && expected < limit ? expected : 0);
      ASSERT_EQ(cut.count(u'<'), static_cast<int32_t>(std::count(plain.begin(), plain.end(), u'<')));
      ASSERT_TRUE(cut.text() == plain);
    }
  }
}

}  // namespace
