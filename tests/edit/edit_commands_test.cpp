// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "edit/edit_commands.h"
#include "support/delete_cases.h"
#include "support/test_app.h"

namespace {
// Runs the edit commands through prcEdt and compares what they leave behind: text, selection,
// clipboard, undo record and the document's changed flag. A test builds a Fixture, which opens one
// pad in a fresh TestApp, places the caret and selection and then plants the undo record "before"
// with caret 1. That marker tells whether a command took a snapshot: if it is still there
// afterwards, none was taken. The constructor's order matters, since the marker has to be the last
// thing written before the command runs.
struct Fixture {
  TestApp t;
  FakePad& pad;
  explicit Fixture(const std::u16string& text, int32_t caret = 0, int32_t length = 0) : pad(t.openPad(text)) {
    pad.pad.setSelStart(caret);
    pad.pad.setSelLength(length);
    t.undo() = UndoRecord{u"before", 1};
  }
  EditBuffer& b() { return pad.pad; }
  bool changed() { return t.app.documents.record(1)->changed(); }
};
}  // namespace

TEST(EditCommands, DeleteFollowsTheLineEndRule) {
  for (const DeleteCase& c : deleteCases()) {
    SCOPED_TRACE(c.name);
    Fixture f(c.text, c.caret, c.length);
    prcEdt(f.t.app, f.t.features.find, EditCommand::Delete);
    EXPECT_EQ(f.b().Text(), c.after);
    EXPECT_EQ(f.b().SelStart(), c.caretAfter);
    EXPECT_EQ(f.b().SelLength(), 0);
    // The snapshot is taken even when nothing goes.
    EXPECT_EQ(f.t.undo().text, c.text);
    EXPECT_EQ(f.t.undo().caret, c.caret);
    // The flag follows the text, not the command: a Delete that removes nothing leaves the
    // document unchanged although the snapshot was taken.
    EXPECT_EQ(f.changed(), c.after != c.text);
  }
}

TEST(EditCommands, CutThenUndoTwice) {
  Fixture f(u"abcd", 1, 2);
  prcEdt(f.t.app, f.t.features.find, EditCommand::Cut);
  EXPECT_EQ(f.t.clipboard.content, u"bc");
  EXPECT_EQ(f.b().Text(), u"ad");
  EXPECT_EQ(f.b().SelStart(), 1);

  // Focus is taken away so that the undo has to bring it back; focusCount then shows one focus
  // call per round.
  f.t.ui.focused = nullptr;
  // The second undo gives the same text and caret as the first: undoing does not store the current
  // text in its place, so it does not toggle between "ad" and "abcd".
  for (int round = 1; round <= 2; ++round) {
    prcEdt(f.t.app, f.t.features.find, EditCommand::Undo);
    EXPECT_EQ(f.b().Text(), u"abcd");
    EXPECT_EQ(f.b().SelStart(), 1);
    EXPECT_EQ(f.b().SelLength(), 0);
    EXPECT_EQ(f.t.ui.focused, &f.b());
    EXPECT_EQ(f.t.ui.focusCount, round);
  }
  // Undo counts as an edit too: the text is back to what was opened, yet the document stays marked
  // as changed.
  EXPECT_TRUE(f.changed());
}

TEST(EditCommands, CopyAndCutWithNothingSelectedEmptyTheClipboard) {
  for (EditCommand command : {EditCommand::Copy, EditCommand::Cut}) {
    Fixture f(u"abc", 1);
    // Old content makes an emptied clipboard distinguishable from one that was left alone.
    f.t.clipboard.content = u"old";
    prcEdt(f.t.app, f.t.features.find, command);
    EXPECT_EQ(f.t.clipboard.content, u"");
    EXPECT_EQ(f.b().Text(), u"abc");
  }
}

TEST(EditCommands, CopyTakesNoSnapshotAndChangesNothing) {
  Fixture f(u"abcd", 1, 2);
  prcEdt(f.t.app, f.t.features.find, EditCommand::Copy);
  EXPECT_EQ(f.t.clipboard.content, u"bc");
  EXPECT_EQ(f.b().SelText(), u"bc");
  EXPECT_EQ(f.t.undo().text, u"before");
  EXPECT_FALSE(f.changed());
}

TEST(EditCommands, PasteReplacesTheSelection) {
  // The selection covers "bc" at 1. Pasting three units puts the caret at 1 + 3 = 4; an empty
  // paste leaves it at 1.
  struct Case {
    std::optional<std::u16string> clipboard;
    std::u16string after;
    int32_t caretAfter;
  };
  const Case cases[] = {
      {u"XYZ", u"aXYZd", 4},
      {u"", u"ad", 1},
      {std::nullopt, u"ad", 1},  // no text on the clipboard removes the selection
  };
  for (const Case& c : cases) {
    Fixture f(u"abcd", 1, 2);
    f.t.clipboard.content = c.clipboard;
    prcEdt(f.t.app, f.t.features.find, EditCommand::Paste);
    EXPECT_EQ(f.b().Text(), c.after);
    EXPECT_EQ(f.b().SelStart(), c.caretAfter);
    EXPECT_EQ(f.t.undo().text, u"abcd");
    // Undo restores the caret of the snapshot, the start of the former selection, but the test
    // does not ask for the selection itself.
    prcEdt(f.t.app, f.t.features.find, EditCommand::Undo);
    EXPECT_EQ(f.b().Text(), u"abcd");
    EXPECT_EQ(f.b().SelStart(), 1);
  }
}

TEST(EditCommands, SelectAll) {
  Fixture f(u"ab\r\ncd", 2);
  prcEdt(f.t.app, f.t.features.find, EditCommand::SelectAll);
  EXPECT_EQ(f.b().SelStart(), 0);
  // Carriage return and line feed count as one unit each: 2 + 2 + 2 = 6.
  EXPECT_EQ(f.b().SelLength(), 6);
  // No snapshot: undo gives back the last one taken before.
  prcEdt(f.t.app, f.t.features.find, EditCommand::Undo);
  EXPECT_EQ(f.b().Text(), u"before");
  EXPECT_EQ(f.b().SelStart(), 1);

  Fixture empty(u"");
  prcEdt(empty.t.app, empty.t.features.find, EditCommand::SelectAll);
  EXPECT_EQ(empty.b().SelStart(), 0);
  EXPECT_EQ(empty.b().SelLength(), 0);
}

TEST(EditCommands, FindFillsTheDialogFromTheSelectionOrTheFindState) {
  Fixture f(u"xabcx", 1, 3);
  FindState& find = f.t.features.find;
  // The starting values differ from what the command should write, so a field it fails to set is
  // noticed, while matchCase and the direction must pass through to the dialog unchanged.
  find = FindState{u"old", u"older", true, FindDirection::Up, false};
  prcEdt(f.t.app, f.t.features.find, EditCommand::Find);
  ASSERT_EQ(f.t.ui.findDialogs.size(), 1u);
  const FindDialogValues& first = f.t.ui.findDialogs[0];
  EXPECT_EQ(first.findText, u"abc");
  // A selection fills both boxes, and the find state takes over the same two texts.
  EXPECT_EQ(first.replaceText, u"abc");
  EXPECT_TRUE(first.matchCase);
  EXPECT_TRUE(first.searchUp);
  EXPECT_EQ(find.text, u"abc");
  EXPECT_EQ(find.replacement, u"abc");
  EXPECT_TRUE(find.textChanged);

  // A replacement unlike the find text shows where the second dialog gets its values: with nothing
  // selected, both come from the find state instead of the buffer.
  find.replacement = u"ABC!";
  find.textChanged = false;
  f.b().setSelStart(2);
  prcEdt(f.t.app, f.t.features.find, EditCommand::Find);
  ASSERT_EQ(f.t.ui.findDialogs.size(), 2u);
  EXPECT_EQ(f.t.ui.findDialogs[1].findText, u"abc");
  EXPECT_EQ(f.t.ui.findDialogs[1].replaceText, u"ABC!");
  // The flag is raised again although the find text is the same as before, so opening the dialog
  // makes the next search a fresh one.
  EXPECT_TRUE(find.textChanged);
  EXPECT_EQ(f.b().Text(), u"xabcx");
  EXPECT_EQ(f.t.undo().text, u"before");
}

TEST(EditCommands, OtherIndicesAndNoFocusedBufferDoNothing) {
  Fixture f(u"abc", 1, 1);
  f.t.clipboard.content = u"keep";
  // Values just outside 0 to 6 on both sides, and one far away, while a buffer is there to be
  // damaged.
  for (int index : {-1, 7, 100}) prcEdt(f.t.app, f.t.features.find, static_cast<EditCommand>(index));
  // Now the reverse: valid commands with no buffer to work on. Even Copy and Cut must keep the
  // clipboard, unlike their behaviour with an empty selection.
  f.t.ui.active = nullptr;
  for (int index = 0; index <= 6; ++index) prcEdt(f.t.app, f.t.features.find, static_cast<EditCommand>(index));
  EXPECT_EQ(f.b().Text(), u"abc");
  EXPECT_EQ(f.t.clipboard.content, u"keep");
  EXPECT_TRUE(f.t.ui.findDialogs.empty());
  EXPECT_EQ(f.t.app.documents.record(1)->undo.text, u"before");
}

TEST(EditCommands, WorkOnTheFocusedBufferNotTheActiveDocument) {
  Fixture f(u"abc", 0, 1);
  // A buffer that belongs to no document, with "y" selected, while the document has "a" selected:
  // the clipboard shows which of the two was cut.
  MemoryEditBuffer other(u"xyz");
  other.setSelStart(1);
  other.setSelLength(1);
  f.t.ui.focused = &other;
  prcEdt(f.t.app, f.t.features.find, EditCommand::Cut);
  EXPECT_EQ(other.Text(), u"xz");
  EXPECT_EQ(f.b().Text(), u"abc");
  EXPECT_EQ(f.t.clipboard.content, u"y");
}
