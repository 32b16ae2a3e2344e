/*
 * Checks how documents get and give back their numbers, and how window events act on the records
 * behind those numbers. The registry tests reserve a number, attach a window to it and release it
 * again, looking at what survives each step. The event tests go through a test application
 * instead, where typing, Enter, undo and unloading reach the record of the window concerned. A
 * number has to be reserved before a window can be attached, and after release the window no
 * longer finds a record.
 */
#include <gtest/gtest.h>

#include "commands/pad_events.h"
#include "core/pad_registry.h"
#include "edit/edit_commands.h"
#include "support/test_app.h"

namespace {
void closeSlot(DocumentRegistry& r, int32_t n) { r.release(n); }
}  // namespace

TEST(DocumentRegistry, HandsOutTheLowestFreeNumber) {
  DocumentRegistry r;
  EXPECT_FALSE(r.chkPadOpn());
  EXPECT_EQ(r.getPadNo(), 1);
  EXPECT_EQ(r.getPadNo(), 2);
  EXPECT_EQ(r.getPadNo(), 3);
  EXPECT_TRUE(r.chkPadOpn());

  // Freed in descending order, so handing numbers out in the order of their release would give 2
  // where 1 is expected.
  closeSlot(r, 2);
  closeSlot(r, 1);
  EXPECT_EQ(r.getPadNo(), 1);
  EXPECT_EQ(r.getPadNo(), 2);
  EXPECT_EQ(r.getPadNo(), 4);
  EXPECT_EQ(r.highestNumber(), 4);
}

TEST(DocumentRegistry, ArraysNeverShrink) {
  DocumentRegistry r;
  for (int i = 0; i < 3; ++i) r.getPadNo();
  for (int32_t n = 1; n <= 3; ++n) closeSlot(r, n);
  EXPECT_FALSE(r.chkPadOpn());
  EXPECT_EQ(r.highestNumber(), 3);
  EXPECT_EQ(r.getPadNo(), 1);
  EXPECT_EQ(r.highestNumber(), 3);

  // Unlike releasing every number, which left the highest at 3, a reset forgets the slots
  // themselves.
  r.reset();
  EXPECT_EQ(r.highestNumber(), 0);
  EXPECT_EQ(r.getPadNo(), 1);
}

TEST(DocumentRegistry, ReusedSlotKeepsItsChangedFlagUntilFilled) {
  DocumentRegistry r;
  const int32_t n = r.getPadNo();
  // The flag is set directly on the record, without a window; it outlives both the release and the
  // next reservation.
  r.record(n)->changed = true;
  closeSlot(r, n);
  EXPECT_EQ(r.getPadNo(), n);
  EXPECT_TRUE(r.record(n)->changed);
  EXPECT_FALSE(r.record(n)->closed);
}

TEST(PadEvents, ChangesMarkOnlyTheirDocument) {
  TestApp t;
  FakePad& one = t.openPad(u"one");
  FakePad& two = t.openPad(u"two");
  one.pad.setSelText(u"x");
  EXPECT_TRUE(t.app.registry.record(1)->changed);
  // Opening a window with text does not count as a change, so the second record is still unmarked.
  EXPECT_FALSE(t.app.registry.record(2)->changed);
  (void)two;
}

TEST(PadEvents, EnterTakesTheSnapshotOtherKeysDoNot) {
  TestApp t;
  FakePad& pad = t.openPad(u"abc");
  pad.pad.setSelStart(3);
  txtPad_KeyDown(t.app, pad.pad, 65);
  EXPECT_EQ(t.undo().strUndo, u"");
  txtPad_KeyDown(t.app, pad.pad, 13);
  EXPECT_EQ(t.undo().strUndo, u"abc");
  EXPECT_EQ(t.undo().lngUndoSel, 3);
}

TEST(PadEvents, UnloadFreesTheSlotAndTheLastHidesTheButtons) {
  TestApp t;
  FakePad& one = t.openPad();
  FakePad& two = t.openPad();
  frmPad_Unload(t.app, one);
  EXPECT_TRUE(t.app.registry.record(1)->closed);
  EXPECT_TRUE(t.ui.documentButtons.empty());
  frmPad_Unload(t.app, two);
  EXPECT_EQ(t.ui.documentButtonsVisible(), std::optional<bool>(false));
  // Both slots are free by now, and the lowest is handed out first.
  EXPECT_EQ(t.app.registry.getPadNo(), 1);
}

TEST(DocumentRegistry, EachWindowHasItsOwnRecordUntilItGoes) {
  DocumentRegistry r;
  FakePad one, two, three;
  r.attach(r.getPadNo(), one);
  r.attach(r.getPadNo(), two);
  const int32_t windowless = r.getPadNo();
  r.attach(r.getPadNo(), three);
  one.pad.setText(u"first");
  r.undoOf(one.txtPad())->snapshot(one.txtPad());
  r.markChanged(two);
  EXPECT_EQ(r.undoOf(two.txtPad())->strUndo, u"");
  EXPECT_FALSE(r.isChanged(one));
  EXPECT_TRUE(r.isChanged(two));
  EXPECT_EQ(r.numberOf(three), 4);
  // A number without a window gives null here, yet it stays taken: the third window got 4.
  EXPECT_EQ(r.window(windowless), nullptr);

  r.release(r.numberOf(two));
  std::vector<int32_t> open;
  r.forEachOpen([&](DocumentRecord& d) { open.push_back(d.number); });
  EXPECT_EQ(open, (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(r.undoOf(two.txtPad()), nullptr);
  EXPECT_EQ(r.numberOf(two), 0);
  EXPECT_FALSE(r.isChanged(two));

  // The freed number's next window starts with an empty undo record of its own.
  FakePad again;
  // Number 2 is the lowest free one, since 3 is still reserved. Attaching the new window does not
  // touch the snapshot kept for the first.
  r.attach(r.getPadNo(), again);
  EXPECT_EQ(r.numberOf(again), 2);
  EXPECT_EQ(r.undoOf(again.txtPad())->strUndo, u"");
  EXPECT_EQ(r.undoOf(one.txtPad())->strUndo, u"first");
}

TEST(PadEvents, UndoInOneDocumentLeavesTheOtherAlone) {
  TestApp t;
  FakePad& one = t.openPad(u"one");
  one.pad.setSelStart(3);
  txtPad_KeyDown(t.app, one.pad, 13);
  one.pad.setSelText(u"\r\n");
  FakePad& two = t.openPad(u"two");
  // Gives the second document a snapshot equal to its own text, so an undo that reached the wrong
  // document would show.
  t.undo() = UndoRecord{u"two", 0};
  prcEdt(t.app, t.features.find, EditCommand::Undo);
  EXPECT_EQ(two.pad.Text(), u"two");
  t.ui.focusBuffer(one.pad);
  prcEdt(t.app, t.features.find, EditCommand::Undo);
  EXPECT_EQ(one.pad.Text(), u"one");
  EXPECT_EQ(one.pad.SelStart(), 3);
}
