// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "core/case_fold.h"
#include "core/memory_edit_buffer.h"
#include "edit/find_replace.h"

namespace {
// The replace-all loop as written: search afresh in the whole (folded) text after every replacement.
void literalConvAll(const FindState& find, EditBuffer& b, UndoRecord& undo) {
  // Taken before the search, so the snapshot is there even when nothing matches.
  undo.text = b.Text();
  const std::u16string F = find.matchCase ? find.text : toUpperUnits(find.text);
  // Positions count from 1 here, which leaves 0 free to mean "not found"; the buffer's own
  // positions count from 0.
  int32_t s = 1;
  for (;;) {
    // Positions found in the folded text are applied to the unfolded one, so folding must keep the
    // length.
    const std::u16string T = find.matchCase ? b.Text() : toUpperUnits(b.Text());
    int32_t p = 0;
    if (static_cast<size_t>(s) <= T.size()) {
      const size_t at = T.find(F, static_cast<size_t>(s - 1));
      if (at != std::u16string::npos) p = static_cast<int32_t>(at + 1);
    }
    if (p == 0) break;
    b.setSelStart(p - 1);
    b.setSelLength(static_cast<int32_t>(F.size()));
    b.setSelText(find.replacement);
    // Going on behind the inserted text keeps it from being searched again. For "aaa" with "a"
    // replaced by "aa", s runs 1, 3, 5, 7 and the loop stops with "aaaaaa".
    s = p + static_cast<int32_t>(find.replacement.size());
  }
  undo.caret = b.SelStart();
}

// alphabet must not be empty: the highest index is its size less one.
std::u16string randomText(std::mt19937& rng, const std::u16string& alphabet, int minLength, int maxLength) {
  std::uniform_int_distribution<int> length(minLength, maxLength);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::u16string s(static_cast<size_t>(length(rng)), u' ');
  for (char16_t& c : s) c = alphabet[pick(rng)];
  return s;
}

// What a caller can observe after a replace-all, gathered so that two implementations can be
// compared field by field.
struct Outcome {
  std::u16string text;
  int32_t selStart, selLength;
  UndoRecord undo;
  int changes;
};

Outcome run(void (*convAll)(const FindState&, EditBuffer&, UndoRecord&), const FindState& find,
            const std::u16string& text, int32_t caret, int32_t length) {
  MemoryEditBuffer b(text);
  b.setSelStart(caret);
  b.setSelLength(length);
  int changes = 0;
  // Hooked up after the caret and selection are set, so that just the notifications of convAll are
  // counted.
  b.Change = [&changes] { ++changes; };
  // Recognisable leftovers: an implementation that forgets to write the text or the caret of the
  // record shows up in the comparison.
  UndoRecord undo{u"stale", 99};
  convAll(find, b, undo);
  return {b.Text(), b.SelStart(), b.SelLength(), undo, changes};
}
}  // namespace

TEST(ConvAllProperty, EqualsTheLiteralLoop) {
  // The fixed seed gives the same cases in each run, so a round number from a failure can be found
  // again.
  std::mt19937 rng(20260101);
  // A small alphabet makes matches frequent. It mixes both cases, the two halves of a line end,
  // and full-width letters.
  const std::u16string alphabet = u"aAbB\r\nａＡ";
  int withMatches = 0;
  for (int round = 0; round < 5000; ++round) {
    const std::u16string text = randomText(rng, alphabet, 0, 24);
    FindState find;
    // At least one unit long: with an empty find text and an empty replacement the literal loop
    // would never advance.
    find.text = randomText(rng, alphabet, 1, 3);
    // Every third replacement contains the find text.
    find.replacement = round % 3 == 0 ? randomText(rng, alphabet, 0, 2) + find.text + randomText(rng, alphabet, 0, 2)
                                      : randomText(rng, alphabet, 0, 4);
    find.matchCase = rng() % 2 == 1;
    std::uniform_int_distribution<int32_t> at(0, static_cast<int32_t>(text.size()));
    const int32_t caret = at(rng);
    // Bounded by what is left behind the caret, so the selection stays inside the text; a caret at
    // the end gets length 0.
    const int32_t length = std::uniform_int_distribution<int32_t>(0, static_cast<int32_t>(text.size()) - caret)(rng);

    const Outcome expected = run(literalConvAll, find, text, caret, length);
    const Outcome actual =
        run(static_cast<void (*)(const FindState&, EditBuffer&, UndoRecord&)>(convAll), find, text, caret, length);
    SCOPED_TRACE(::testing::Message() << "round " << round);
    ASSERT_EQ(actual.text, expected.text);
    ASSERT_EQ(actual.selStart, expected.selStart);
    ASSERT_EQ(actual.selLength, expected.selLength);
    ASSERT_EQ(actual.undo.text, expected.undo.text);
    ASSERT_EQ(actual.undo.caret, expected.undo.caret);
    // The document counts as changed exactly when the loop replaced something.
    ASSERT_EQ(actual.changes > 0, expected.changes > 0);
    if (expected.changes > 0) ++withMatches;
  }
  EXPECT_GT(withMatches, 1000);  // the cases really exercise replacements
}
