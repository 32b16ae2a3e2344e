// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>

#include "core/memory_edit_buffer.h"
#include "core/raw_byte.h"
#include "edit/find_replace.h"
#include "ui/editor/pad_editor.h"
#include "ui/editor/scintilla_edit_buffer.h"

namespace {
struct Outcome {
  std::u16string text;
  int32_t selStart, selLength;
  UndoRecord undo;
  int changes;
};

Outcome outcome(EditBuffer& b, const UndoRecord& undo, int changes) {
  return {b.Text(), b.SelStart(), b.SelLength(), undo, changes};
}

std::u16string raw(uint8_t byte) { return std::u16string(1, rawByteUnit(byte)); }
}  // namespace

// Replace all on the box's own bytes gives what the loop over the text gives in memory: the same text,
// caret, undo text and caret and one Change, beside raw bytes (joined into the form of a character by an
// empty replacement), in folded Latin-1 and full-width letters, across CR LF and surrogate pairs, and in
// texts long enough to go into the box in several pieces.
TEST(ReplaceAllBytes, EqualsTheLoopOverTheText) {
  const std::u16string characters[] = {u"a",  u"A",  u"b",  u"à",  u"À", u"÷", u"×", u"ｂ",
                                       u"Ｂ", u"日", u"\r", u"\n", u"😀", u"<", u"\0"};
  const std::u16string raws[] = {raw(0xE3), raw(0x81), raw(0x82), raw(0xC0), raw(0xC3), raw(0xA0)};
  std::mt19937 rng(2026);
  const auto pieces = [&](int least, int most, bool withRaw) {
    std::vector<std::u16string> out(static_cast<size_t>(std::uniform_int_distribution<int>(least, most)(rng)));
    for (std::u16string& p : out)
      p = withRaw && rng() % 4 == 0 ? raws[rng() % std::size(raws)] : characters[rng() % std::size(characters)];
    return out;
  };
  const auto joined = [](const std::vector<std::u16string>& parts, size_t count = SIZE_MAX) {
    std::u16string s;
    for (size_t i = 0; i < std::min(count, parts.size()); ++i) s += parts[i];
    return s;
  };
  auto editor = std::make_unique<PadEditor>();
  ScintillaEditBuffer box(*editor);
  int changes = 0;
  box.Change = [&changes] { ++changes; };
  int inPlace = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::vector<std::u16string> parts = round % 100 == 99 ? pieces(100000, 100000, true) : pieces(0, 30, true);
    const std::u16string text = joined(parts);
    FindState find;
    find.text = joined(pieces(1, 2, round % 10 == 0));
    find.replacement = rng() % 3 == 0 ? u"" : joined(pieces(1, 3, false));
    find.matchCase = rng() % 2 == 1;
    // The caret and the selection start and end on characters.
    const size_t caret = rng() % (parts.size() + 1);
    const size_t selected = rng() % (parts.size() - caret + 1);
    const auto at = static_cast<int32_t>(joined(parts, caret).size());
    const auto length = static_cast<int32_t>(joined(parts, caret + selected).size()) - at;

    MemoryEditBuffer memory(text);
    memory.setSelStart(at);
    memory.setSelLength(length);
    int memoryChanges = 0;
    memory.Change = [&memoryChanges] { ++memoryChanges; };
    UndoRecord memoryUndo{u"stale", 99};
    convAll(find, memory, memoryUndo);

    box.setText(text);
    box.setSelStart(at);
    box.setSelLength(length);
    changes = 0;
    UndoRecord boxUndo{u"stale", 99};
    if (box.replaceEveryMatch(find.text, find.replacement, !find.matchCase, boxUndo))
      ++inPlace;
    else
      convAll(find, box, boxUndo);

    SCOPED_TRACE(::testing::Message() << "round " << round);
    const Outcome expected = outcome(memory, memoryUndo, memoryChanges);
    const Outcome actual = outcome(box, boxUndo, changes);
    ASSERT_TRUE(actual.text == expected.text);
    ASSERT_EQ(actual.selStart, expected.selStart);
    ASSERT_EQ(actual.selLength, expected.selLength);
    ASSERT_TRUE(actual.undo.text == expected.undo.text);
    ASSERT_EQ(actual.undo.caret, expected.undo.caret);
    ASSERT_EQ(actual.changes, expected.changes > 0 ? 1 : 0);
  }
  EXPECT_GT(inPlace, 1500);  // most rounds take the way over the bytes
}
