// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "commands/pad_events.h"
#include "core/documents.h"
#include "edit/edit_commands.h"
#include "support/test_app.h"

namespace {
void closeSlot(Documents& r, int32_t n) { r.release(n); }
}  // namespace

// Numbers start at 1 and rise while none is free. Once 2 and 1 are released with 3 still held, the
// next three reservations give 1, 2 and then 4.
TEST(Documents, HandsOutTheLowestFreeNumber) {
  Documents r;
  EXPECT_FALSE(r.anyOpen());
  EXPECT_EQ(r.reserveNumber(), 1);
  EXPECT_EQ(r.reserveNumber(), 2);
  EXPECT_EQ(r.reserveNumber(), 3);
  EXPECT_TRUE(r.anyOpen());

  // Releasing 2 before 1 matters: reuse in order of release would hand out 2 first, and the 1
  // expected below rules that out.
  closeSlot(r, 2);
  closeSlot(r, 1);
  EXPECT_EQ(r.reserveNumber(), 1);
  EXPECT_EQ(r.reserveNumber(), 2);
  EXPECT_EQ(r.reserveNumber(), 4);
  EXPECT_EQ(r.highestNumber(), 4);
}

// Releasing every number leaves highestNumber() at 3, and reusing 1 does not lower it either; it
// takes reset() to bring it back to 0.
TEST(Documents, ArraysNeverShrink) {
  Documents r;
  for (int i = 0; i < 3; ++i) r.reserveNumber();
  for (int32_t n = 1; n <= 3; ++n) closeSlot(r, n);
  EXPECT_FALSE(r.anyOpen());
  EXPECT_EQ(r.highestNumber(), 3);
  EXPECT_EQ(r.reserveNumber(), 1);
  EXPECT_EQ(r.highestNumber(), 3);

  r.reset();
  EXPECT_EQ(r.highestNumber(), 0);
  EXPECT_EQ(r.reserveNumber(), 1);
}

// Neither release nor reserveNumber clears the changed flag. Reserving only reopens the slot, so
// the record is no longer closed but still reads as changed.
TEST(Documents, ReusedSlotKeepsItsChangedFlagUntilFilled) {
  Documents r;
  FakePad pad;
  const int32_t n = r.reserveNumber();
  r.attach(n, pad);
  r.markChanged(pad);
  closeSlot(r, n);
  EXPECT_EQ(r.reserveNumber(), n);
  EXPECT_TRUE(r.record(n)->changed());
  EXPECT_FALSE(r.record(n)->closed());
}

TEST(PadEvents, ChangesMarkOnlyTheirDocument) {
  TestApp t;
  FakePad& one = t.openPad(u"one");
  FakePad& two = t.openPad(u"two");
  one.pad.setSelText(u"x");
  EXPECT_TRUE(t.app.documents.record(1)->changed());
  EXPECT_FALSE(t.app.documents.record(2)->changed());
  (void)two;
}

// Key code 65 leaves the undo record empty, while 13 copies the text and the caret position into
// it.
TEST(PadEvents, EnterTakesTheSnapshotOtherKeysDoNot) {
  TestApp t;
  FakePad& pad = t.openPad(u"abc");
  pad.pad.setSelStart(3);
  txtPad_KeyDown(t.app, pad.pad, 65);
  EXPECT_EQ(t.undo().text, u"");
  txtPad_KeyDown(t.app, pad.pad, 13);
  EXPECT_EQ(t.undo().text, u"abc");
  EXPECT_EQ(t.undo().caret, 3);
}

TEST(PadEvents, UnloadFreesTheSlotAndTheLastHidesTheButtons) {
  TestApp t;
  FakePad& one = t.openPad();
  FakePad& two = t.openPad();
  frmPad_Unload(t.app, one);
  EXPECT_TRUE(t.app.documents.record(1)->closed());
  // No call about the buttons is recorded while the second window is still open; the unload of
  // that one records a false.
  EXPECT_TRUE(t.ui.documentButtons.empty());
  frmPad_Unload(t.app, two);
  EXPECT_EQ(t.ui.documentButtonsVisible(), std::optional<bool>(false));
  EXPECT_EQ(t.app.documents.reserveNumber(), 1);
}

TEST(Documents, EachWindowHasItsOwnRecordUntilItGoes) {
  Documents r;
  FakePad one, two, three;
  r.attach(r.reserveNumber(), one);
  r.attach(r.reserveNumber(), two);
  // Reserved but never attached, this still uses up number 3, so the third window gets 4.
  const int32_t windowless = r.reserveNumber();
  r.attach(r.reserveNumber(), three);
  one.pad.setText(u"first");
  r.undoOf(one.txtPad())->snapshot(one.txtPad());
  r.markChanged(two);
  EXPECT_EQ(r.undoOf(two.txtPad())->text, u"");
  EXPECT_FALSE(r.isChanged(one));
  EXPECT_TRUE(r.isChanged(two));
  EXPECT_EQ(r.numberOf(three), 4);
  EXPECT_EQ(r.window(windowless), nullptr);

  r.release(r.numberOf(two));
  std::vector<int32_t> open;
  // The walk skips both the released 2 and the reserved 3, which has no window.
  r.forEachOpen([&](Document& d) { open.push_back(d.number); });
  EXPECT_EQ(open, (std::vector<int32_t>{1, 4}));
  // Once its number is released, a window leads to no record: the lookups answer null, 0 and
  // false. The 0 cannot be mistaken for a document, since numbers start at 1.
  EXPECT_EQ(r.undoOf(two.txtPad()), nullptr);
  EXPECT_EQ(r.numberOf(two), 0);
  EXPECT_FALSE(r.isChanged(two));

  // The freed number's next window starts with an empty undo record of its own.
  FakePad again;
  r.attach(r.reserveNumber(), again);
  EXPECT_EQ(r.numberOf(again), 2);
  EXPECT_EQ(r.undoOf(again.txtPad())->text, u"");
  EXPECT_EQ(r.undoOf(one.txtPad())->text, u"first");
}

TEST(PadEvents, UndoInOneDocumentLeavesTheOtherAlone) {
  TestApp t;
  FakePad& one = t.openPad(u"one");
  one.pad.setSelStart(3);
  txtPad_KeyDown(t.app, one.pad, 13);
  // The line break goes in after KeyDown, so the snapshot holds "one" with the caret at 3 and undo
  // has a change to take back.
  one.pad.setSelText(u"\r\n");
  FakePad& two = t.openPad(u"two");
  t.undo() = UndoRecord{u"two", 0};
  prcEdt(t.app, t.features.find, EditCommand::Undo);
  EXPECT_EQ(two.pad.Text(), u"two");
  // Undo acts on the document in focus. With the focus moved back, the same command turns
  // "one\r\n" into "one" and leaves the second document as it was.
  t.ui.focusBuffer(one.pad);
  prcEdt(t.app, t.features.find, EditCommand::Undo);
  EXPECT_EQ(one.pad.Text(), u"one");
  EXPECT_EQ(one.pad.SelStart(), 3);
}

namespace {
// A screen that has no room for another window.
struct FullUi : FakeUi {
  PadWindow& loadPad(int32_t) override { throw std::runtime_error("no window"); }
};
}  // namespace

TEST(Documents, OpenTitlesTheWindowFromTheFileAndAWindowThatNeverCameFreesItsNumber) {
  FakeUi ui;
  Documents docs;
  docs.open(ui, std::nullopt, FileFormat{});
  Document& page = docs.open(ui, "/site/トップ.html", FileFormat{Encoding::Utf8, true, LineEnd::Lf});
  const auto& untitledPad = static_cast<FakePad&>(*docs.window(1));
  const auto& pagePad = static_cast<FakePad&>(*docs.window(2));
  EXPECT_EQ(untitledPad.caption, u"無題_1");
  EXPECT_EQ(pagePad.caption, u"/site/トップ.html");
  EXPECT_TRUE(untitledPad.shown && pagePad.shown);
  EXPECT_FALSE(docs.record(1)->hasFile());
  EXPECT_EQ(page.format.encoding, Encoding::Utf8);

  // Save as gives the untitled one a file; its window shows it.
  docs.setFile(*docs.record(1), "/site/new.html");
  EXPECT_EQ(untitledPad.caption, u"/site/new.html");
  EXPECT_EQ(docs.record(1)->title(), u"/site/new.html");

  // A freed number comes back untitled.
  docs.release(2);
  EXPECT_FALSE(docs.record(2)->hasFile());
  FullUi full;
  // Opening reserves number 2 before loadPad throws. The exception reaches the caller, but the
  // number is given back and the path does not stay in the record, so the title is the untitled
  // one again.
  EXPECT_THROW(docs.open(full, "/site/more.html", FileFormat{}), std::runtime_error);
  EXPECT_TRUE(docs.record(2)->closed());
  EXPECT_EQ(docs.record(2)->title(), u"無題_2");
  EXPECT_EQ(docs.reserveNumber(), 2);
}
