// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/title_elision.h"

#include <gtest/gtest.h>

namespace {
int units(std::u16string_view s) { return static_cast<int>(s.size()); }
}  // namespace

// At every width the title fits, keeps the file's name whole and shows only the start and end of the path.
TEST(TitleElision, EveryWidthKeepsTheNameAndTheEndsOfThePath) {
  const std::u16string title = u"/home/hanako/public_html/docs/reference/ch01.html";
  const std::u16string name = u"ch01.html";
  for (int width = 0; width <= units(title) + 2; ++width) {
    SCOPED_TRACE(width);
    const std::u16string shown = elideKeepingFileName(title, width, units);
    ASSERT_TRUE(shown.ends_with(u"/" + name) || shown == u"…" + name) << std::string(shown.begin(), shown.end());
    if (width >= units(title)) {
      EXPECT_EQ(shown, title);
      continue;
    }
    if (width < units(u"…/" + name)) {
      EXPECT_EQ(shown, u"…" + name);  // the name whole, however narrow
      continue;
    }
    EXPECT_LE(units(shown), width);
    EXPECT_GE(units(shown), width - 1);  // no more taken out than needed
    const size_t cut = shown.find(u'…');
    ASSERT_NE(cut, std::u16string::npos);
    EXPECT_TRUE(title.starts_with(shown.substr(0, cut)));
    EXPECT_TRUE(title.ends_with(shown.substr(cut + 1)));
  }
}

TEST(TitleElision, TitlesWithoutAFolderAndSurrogatePairsStayWhole) {
  EXPECT_EQ(elideKeepingFileName(u"無題_1", 2, units), u"無題_1");
  const std::u16string title = u"/𠮷𠮷𠮷𠮷𠮷𠮷/𠮷野家.html";
  for (int width = 0; width <= units(title); ++width) {
    const std::u16string shown = elideKeepingFileName(title, width, units);
    const auto high = [&](size_t i) { return i < shown.size() && shown[i] >= 0xD800 && shown[i] <= 0xDBFF; };
    const auto low = [&](size_t i) { return i < shown.size() && shown[i] >= 0xDC00 && shown[i] <= 0xDFFF; };
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(high(i), low(i + 1)) << width << " at " << i;  // every pair stays whole
    }
    EXPECT_FALSE(low(0));
    EXPECT_TRUE(shown.ends_with(u"𠮷野家.html"));
  }
}
