#include <gtest/gtest.h>

#include "commands/pad_events.h"
#include "core/pad_registry.h"
#include "support/test_app.h"

namespace {
void closeSlot(DocumentRegistry& r, int32_t n) { r.padInfos[n].blnClosed = kTrue; }
}  // namespace

TEST(DocumentRegistry, HandsOutTheLowestFreeNumber) {
  DocumentRegistry r;
  EXPECT_EQ(r.chkPadOpn(), kFalse);
  EXPECT_EQ(r.getPadNo(), 1);
  EXPECT_EQ(r.getPadNo(), 2);
  EXPECT_EQ(r.getPadNo(), 3);
  EXPECT_EQ(r.chkPadOpn(), kTrue);

  closeSlot(r, 2);
  closeSlot(r, 1);
  EXPECT_EQ(r.getPadNo(), 1);
  EXPECT_EQ(r.getPadNo(), 2);
  EXPECT_EQ(r.getPadNo(), 4);
  EXPECT_EQ(r.highestIndex(), 4);
}

TEST(DocumentRegistry, ArraysNeverShrink) {
  DocumentRegistry r;
  for (int i = 0; i < 3; ++i) r.getPadNo();
  for (int32_t n = 1; n <= 3; ++n) closeSlot(r, n);
  EXPECT_EQ(r.chkPadOpn(), kFalse);
  EXPECT_EQ(r.frmPads.size(), 4u);
  EXPECT_EQ(r.padInfos.size(), 4u);
  EXPECT_EQ(r.getPadNo(), 1);
  EXPECT_EQ(r.padInfos.size(), 4u);

  r.reset();
  EXPECT_EQ(r.padInfos.size(), 1u);
  EXPECT_EQ(r.getPadNo(), 1);
}

TEST(DocumentRegistry, ReusedSlotKeepsItsChangedFlagUntilFilled) {
  DocumentRegistry r;
  const int32_t n = r.getPadNo();
  r.padInfos[n].blnChanged = kTrue;
  closeSlot(r, n);
  EXPECT_EQ(r.getPadNo(), n);
  EXPECT_EQ(r.padInfos[n].blnChanged, kTrue);
  EXPECT_EQ(r.padInfos[n].blnClosed, kFalse);
}

TEST(PadEvents, ChangesMarkOnlyTheirDocument) {
  TestApp t;
  FakePad& one = t.openPad(u"one");
  FakePad& two = t.openPad(u"two");
  one.pad.setSelText(u"x");
  EXPECT_EQ(t.app.registry.padInfos[1].blnChanged, kTrue);
  EXPECT_EQ(t.app.registry.padInfos[2].blnChanged, kFalse);
  (void)two;
}

TEST(PadEvents, EnterTakesTheSnapshotOtherKeysDoNot) {
  TestApp t;
  FakePad& pad = t.openPad(u"abc");
  pad.pad.setSelStart(3);
  padKeyDown(t.app, pad.pad, 65);
  EXPECT_EQ(t.app.undo.strUndo, u"");
  padKeyDown(t.app, pad.pad, 13);
  EXPECT_EQ(t.app.undo.strUndo, u"abc");
  EXPECT_EQ(t.app.undo.lngUndoSel, 3);
}

TEST(PadEvents, UnloadFreesTheSlotAndTheLastHidesTheButtons) {
  TestApp t;
  FakePad& one = t.openPad();
  FakePad& two = t.openPad();
  padUnload(t.app, one);
  EXPECT_EQ(t.app.registry.padInfos[1].blnClosed, kTrue);
  EXPECT_TRUE(t.ui.documentButtons.empty());
  padUnload(t.app, two);
  EXPECT_EQ(t.ui.documentButtonsVisible(), std::optional<bool>(false));
  EXPECT_EQ(t.app.registry.getPadNo(), 1);
}
