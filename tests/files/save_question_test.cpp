// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "files/save_question.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace {
// Drives frmPad_QueryUnload, which decides whether a document window may close, inside a TestApp
// whose answers are scripted. A test opens a pad, queues replies in t.ui.answers and, where a save
// dialog is due, names in t.commonDialog.fileAnswers, and only then makes the call. True lets the
// window close and false keeps it open. The questions put are read back from t.ui.messages, and
// saved text from files in the temporary folder.
struct SaveQuestion : ::testing::Test {
  TestApp t;
  TempFolder folder;

  // A changed document: untitled, or titled with title.
  FakePad& changedPad(const std::u16string& title = {}) {
    FakePad& pad = t.openPad(u"saved");
    if (!title.empty()) t.setFile(pad, title);
    // The pad was opened with another text, so this edit is what makes the document count as
    // changed.
    pad.pad.setText(u"unsaved work");
    return pad;
  }
  bool changed(const PadWindow& pad) const { return t.app.documents.isChanged(pad); }
};

TEST_F(SaveQuestion, AnUnchangedDocumentClosesWithoutAsking) {
  FakePad& pad = t.openPad(u"text");
  EXPECT_TRUE(frmPad_QueryUnload(t.app, pad));
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(SaveQuestion, AsksWithTheTitleAndCancelKeepsEverything) {
  FakePad& pad = changedPad();
  // Two answers for two calls: a cancelled close must leave the changed flag set, or the second
  // call would return true without asking.
  t.ui.answers = {MsgResult::Cancel, MsgResult::Cancel};
  EXPECT_FALSE(frmPad_QueryUnload(t.app, pad));
  EXPECT_FALSE(frmPad_QueryUnload(t.app, pad));  // and asks again

  ASSERT_EQ(t.ui.messages.size(), 2u);
  EXPECT_EQ(t.ui.messages[0].text, u"無題_1は変更されています。\r\n変更を保存しますか？");
  EXPECT_EQ(t.ui.messages[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(t.ui.messages[0].icon, MsgIcon::None);
  EXPECT_EQ(t.ui.messages[0].caption, u"Pelodek");
  EXPECT_EQ(pad.pad.Text(), u"unsaved work");
  EXPECT_TRUE(changed(pad));
  EXPECT_TRUE(t.commonDialog.shown.empty());
}

TEST_F(SaveQuestion, NoClosesWithoutSaving) {
  FakePad& pad = changedPad(folder.title("a.html"));
  t.ui.answers = {MsgResult::No};
  EXPECT_TRUE(frmPad_QueryUnload(t.app, pad));
  EXPECT_FALSE(std::filesystem::exists(folder / "a.html"));
}

TEST_F(SaveQuestion, YesSavesAnAbsoluteTitleInPlace) {
  FakePad& other = t.openPad();
  FakePad& pad = changedPad(folder.title("a.html"));
  // Another window is active at first, so the later check on t.ui.active shows that saving brings
  // the closing pad forward.
  t.ui.active = &other;
  t.ui.answers = {MsgResult::Yes};
  EXPECT_TRUE(frmPad_QueryUnload(t.app, pad));
  EXPECT_EQ(t.ui.active, &pad);
  EXPECT_EQ(TempFolder::readBytes(folder / "a.html"), "unsaved work");
  EXPECT_TRUE(t.commonDialog.shown.empty());
}

TEST_F(SaveQuestion, YesWithoutAFileGoesThroughSaveAs) {
  FakePad& pad = changedPad();
  // An untitled pad has no path to write to, so Yes takes one from the save dialog, and the pad's
  // caption then becomes that path.
  t.commonDialog.fileAnswers = {folder.title("chosen.html")};
  t.ui.answers = {MsgResult::Yes};
  EXPECT_TRUE(frmPad_QueryUnload(t.app, pad));
  EXPECT_EQ(t.commonDialog.namesOffered.back(), u"無題_1");
  EXPECT_EQ(pad.caption, folder.title("chosen.html"));
  EXPECT_EQ(TempFolder::readBytes(folder / "chosen.html"), "unsaved work");
}

TEST_F(SaveQuestion, YesWithoutASaveKeepsTheWindowAndItsText) {
  // The save dialog cancelled.
  FakePad& untitled = changedPad();
  t.commonDialog.fileAnswers = {std::nullopt};
  t.ui.answers = {MsgResult::Yes};
  EXPECT_FALSE(frmPad_QueryUnload(t.app, untitled));
  EXPECT_EQ(untitled.pad.Text(), u"unsaved work");
  EXPECT_TRUE(changed(untitled));
  EXPECT_EQ(t.ui.messages.size(), 1u);

  // The write failed.
  FakePad& titled = changedPad(folder.title("missing/a.html"));
  t.ui.answers = {MsgResult::Yes};
  EXPECT_FALSE(frmPad_QueryUnload(t.app, titled));
  EXPECT_TRUE(changed(titled));
  // The first half left one message; this call adds the question and the error, 1 + 2 = 3, so the
  // error stands at index 2.
  ASSERT_EQ(t.ui.messages.size(), 3u);
  EXPECT_TRUE(t.ui.messages[2].text.ends_with(u"(in savFil)"));
}
}  // namespace
