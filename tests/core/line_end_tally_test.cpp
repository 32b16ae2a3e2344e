// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_end_tally.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {
LineEndCounts whole(const std::string& text) { return countLineEnds(text, 0, text.size()); }

struct TrackedText {
  std::string text;
  LineEndTally tally{[this](size_t from, size_t to) {
    from = std::min(from, text.size());
    return std::string_view(text).substr(from, std::min(to, text.size()) - from);
  }};

  void replace(size_t at, size_t removed, const std::string& inserted) {
    if (removed > 0) {
      tally.beforeChange(at, removed, 0);
      text.erase(at, removed);
    }
    if (!inserted.empty()) {
      tally.beforeChange(at, 0, inserted.size());
      text.insert(at, inserted);
    }
  }
};
}  // namespace

TEST(LineEndTally, CountsAndKindsOfWholeTexts) {
  struct Case {
    std::string text;
    LineEndCounts counts;
    LineEnd kind;
  };
  const Case cases[] = {
      {"", {0, 0, 0}, LineEnd::Lf},  // none: the document's own kind
      {"a\r\nb\r\n", {2, 0, 0}, LineEnd::CrLf},
      {"a\nb\n", {0, 2, 0}, LineEnd::Lf},
      {"\ra\r", {0, 0, 2}, LineEnd::Cr},
      {"a\r\nb\n", {1, 1, 0}, LineEnd::Mixed},
      {"\n\r", {0, 1, 1}, LineEnd::Mixed},  // LF CR is two line ends, not one
      {"\r\r\n\n", {1, 1, 1}, LineEnd::Mixed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(whole(c.text), c.counts);
    EXPECT_EQ(whole(c.text).kind(LineEnd::Lf), c.kind);
  }
}

// Edits that split and join CR LF pairs at every place: the tally always agrees with a count of the whole.
TEST(LineEndTally, EditsKeepTheTallyEqualToACountOfTheWholeText) {
  const std::string pieces[] = {"\r", "\n", "\r\n", "x", "\n\r", "あ", "\r\n\r\n", ""};
  std::mt19937 random(7);
  TrackedText t;
  t.replace(0, 0, "<P>\r\n\r\nline\r\n");
  EXPECT_EQ(t.tally.counts(), whole(t.text));
  for (int step = 0; step < 3000; ++step) {
    const size_t at = random() % (t.text.size() + 1);
    const size_t removed = std::min<size_t>(random() % 4, t.text.size() - at);
    t.replace(at, removed, pieces[random() % std::size(pieces)]);
    if (step % 3 == 0) {
      ASSERT_EQ(t.tally.counts(), whole(t.text)) << "step " << step;  // between, changes follow each other
    }
  }
  EXPECT_EQ(t.tally.counts(), whole(t.text));
  t.tally.clear();  // the whole text about to go
  t.text.clear();
  EXPECT_EQ(t.tally.counts(), LineEndCounts{});
  t.replace(0, 0, "a\rb\r");
  EXPECT_EQ(t.tally.counts().kind(LineEnd::CrLf), LineEnd::Cr);
}

// A stretch that starts at the LF of a CR LF or ends at its CR counts the pair only at its CR.
TEST(LineEndTally, StretchesCountAPairOnlyAtItsCr) {
  const std::string text = "a\r\nb\r\n\n\r";
  EXPECT_EQ(countLineEnds(text, 2, text.size()), (LineEndCounts{1, 1, 1}));
  EXPECT_EQ(countLineEnds(text, 0, 2), (LineEndCounts{1, 0, 0}));
  EXPECT_EQ(countLineEnds(text, 2, 3), LineEndCounts{});
  EXPECT_EQ(countLineEnds(text, 4, 20), (LineEndCounts{1, 1, 1}));
  EXPECT_EQ(countLineEnds(text, 9, 3), LineEndCounts{});
}
