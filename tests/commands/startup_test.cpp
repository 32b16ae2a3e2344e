// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "commands/startup.h"
#include "core/failure.h"
#include "core/settings_keys.h"
#include "files/inplace_copy.h"
#include "files/save_question.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

using namespace settings_keys;

namespace {
// A path in double quotes, as a command line may pass it.
std::u16string quoted(const std::u16string& path) {
  std::u16string text(1, u'"');
  text += path;
  text += u'"';
  return text;
}

// Members are destroyed in reverse order, so cwd goes before folder. The tests move the current
// folder into the temporary one, and the guard has to finish while that still exists.
struct StartUp : ::testing::Test {
  TestApp t;
  TempFolder folder;
  CurrentFolderGuard cwd;
};

// The two pads opened first must be gone from the registry afterwards. The single empty text
// stands for a start without a file name.
TEST_F(StartUp, ResetsTheRegistryAndHidesTheDocumentButtons) {
  t.openPad();
  t.openPad();
  frmMDI_Load(t.app, {u""});
  EXPECT_EQ(t.app.documents.highestNumber(), 0);
  EXPECT_EQ(t.ui.documentButtons, std::vector<bool>{false});
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(StartUp, NamesEachFileWhoseWriteInPlaceDidNotFinishAndWhereItsCopyIs) {
  const std::string state = (folder / "state").string();
  // Points the state folder into the temporary one, so the test neither sees nor leaves copies in
  // the user's own.
  const ScopedEnv stateHome("XDG_STATE_HOME", state);
  const std::string pages[] = {(folder / "a.html").string(), (folder / "b.html").string()};
  // Copies made and never discarded, as a save killed half-way leaves them.
  for (const std::string& page : pages) InPlaceCopy copy(page, "new bytes");
  const std::vector<LeftoverInPlaceCopy> leftovers = findLeftoverInPlaceCopies();
  // The lines below index both entries and rely on their coming in the order of the pages, a.html
  // first.
  ASSERT_EQ(leftovers.size(), 2u);
  EXPECT_EQ(leftovers[0].target, pages[0]);
  EXPECT_EQ(TempFolder::readBytes(leftovers[1].copy), "new bytes");
  frmMDI_Load(t.app, {u""});
  // Both files go into one message, each with the place of its copy, so that the user has a single
  // box to close.
  EXPECT_EQ(t.ui.messageTexts(),
            std::vector<std::u16string>{
                u"次のファイルは上書き保存の途中で終わりました。保存しようとした内容の写しがあります。"
                u"\r\n\r\n" +
                fromUtf8(pages[0]) + u"\r\n写し：" + fromUtf8(leftovers[0].copy) + u"\r\n\r\n" + fromUtf8(pages[1]) +
                u"\r\n写し：" + fromUtf8(leftovers[1].copy)});
  // The copies hold document text, so the folder and the files are open to their owner only.
  EXPECT_EQ(std::filesystem::status(state + "/Pelodek/inplace").permissions(), std::filesystem::perms::owner_all);
  EXPECT_EQ(std::filesystem::status(leftovers[0].copy).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // Once they are dealt with, the next start says nothing.
  for (const LeftoverInPlaceCopy& leftover : leftovers) discardInPlaceCopy(leftover);
  // A second application stands for the next start; what it finds comes from the state folder and
  // not from memory.
  TestApp next;
  frmMDI_Load(next.app, {u""});
  EXPECT_TRUE(next.ui.messages.empty());
  EXPECT_TRUE(std::filesystem::is_empty(state + "/Pelodek/inplace"));
}

// The fourth text shows that its first character decides: "abc" follows, but the control character
// in front makes it unusable. Its literal is split because a, b and c are hex digits and would
// join the escape.
TEST_F(StartUp, ATextThatIsNotUsableOpensNoFileAndRestoresTheLastFolder) {
  const auto last = folder / "last";
  std::filesystem::create_directory(last);
  for (const std::u16string& arg : {std::u16string(u""), std::u16string(u" "), std::u16string(u"\t"),
                                    std::u16string(u"\x1f"
                                                   u"abc")}) {
    TestApp fresh;
    fresh.store.values[keyOf(kLastFolder)] = fromUtf8(last.string());
    // The round before moved into the last folder. Without going back, the check at the end would
    // pass even if nothing were restored.
    std::filesystem::current_path(folder.path());
    frmMDI_Load(fresh.app, {arg});
    EXPECT_TRUE(fresh.ui.loadedPads.empty());
    EXPECT_TRUE(fresh.ui.messages.empty());
    EXPECT_EQ(std::filesystem::current_path(), last);
  }
}

// Covers a path that is gone, one that names a file and an empty text.
TEST_F(StartUp, AStoredFolderThatIsGoneOrNotAFolderLeavesTheCurrentFolder) {
  TempFolder::writeBytes(folder / "file", "x");
  for (const std::string& stored : {(folder / "deleted").string(), (folder / "file").string(), std::string()}) {
    TestApp fresh;
    fresh.store.values[keyOf(kLastFolder)] = fromUtf8(stored);
    std::filesystem::current_path(folder.path());
    frmMDI_Load(fresh.app, {u""});
    EXPECT_EQ(std::filesystem::current_path(), folder.path());
  }
}

TEST_F(StartUp, AnArgumentIsOpenedAsDocumentOneAndTheLastFolderIsNotUsed) {
  const auto last = folder / "last";
  std::filesystem::create_directory(last);
  // Stored so that the test can fail: if this folder were restored first, the relative name would
  // no longer be found and the current folder would differ at the end.
  t.store.values[keyOf(kLastFolder)] = fromUtf8(last.string());
  std::filesystem::current_path(folder.path());
  TempFolder::writeBytes(folder / "my page.html", "<HTML>");
  t.openPad();  // gone with the documents reset

  frmMDI_Load(t.app, {u"my page.html"});
  // The fake keeps the pad from before the start in its list, so the new one is the second here
  // although its document number is 1.
  ASSERT_EQ(t.ui.loadedPads.size(), 2u);
  const FakePad& pad = *t.ui.loadedPads.back();
  EXPECT_EQ(pad.caption, folder.title("my page.html"));
  EXPECT_EQ(t.app.documents.numberOf(pad), 1);
  EXPECT_EQ(pad.pad.Text(), u"<HTML>");
  EXPECT_EQ(t.ui.documentButtonsVisible(), true);
  EXPECT_EQ(std::filesystem::current_path(), folder.path());
}

// The arguments are first joined with a space. "my" and "page.html" give the existing "my
// page.html", which wins although files with the two single names exist too. "a.html b.html" does
// not exist, so these are opened one by one, and a missing one among them is reported without
// stopping the rest.
TEST_F(StartUp, SeveralArgumentsAreOneNameFirstElseEachIsOpenedInOrder) {
  std::filesystem::current_path(folder.path());
  for (const char* name : {"a.html", "b.html", "my", "page.html", "my page.html"}) {
    // Each file holds its own name, so the text of a document tells which file was opened.
    TempFolder::writeBytes(folder / name, name);
  }
  const std::u16string missing = u"ファイルが見つかりません。(in opnFil)\r\n";
  const struct {
    std::vector<std::u16string> arguments;
    std::vector<std::u16string> opened;  // the texts of the documents, in their order
    std::vector<std::u16string> messages;
  } cases[] = {
      {{u"a.html", u"b.html"}, {u"a.html", u"b.html"}, {}},
      {{u"my", u"page.html"}, {u"my page.html"}, {}},
      {{u"b.html", u"gone.html", u"a.html"},
       {u"b.html", u"a.html"},
       {missing + folder.title("gone.html") + u"：見つかりません。"}},
      {{u"gone", u"too.html"}, {}, {missing + folder.title("gone too.html") + u"：見つかりません。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8(c.arguments.front()));
    TestApp fresh;
    frmMDI_Load(fresh.app, c.arguments);
    std::vector<std::u16string> opened;
    for (const auto& pad : fresh.ui.loadedPads) opened.push_back(pad->pad.Text());
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(fresh.ui.messageTexts(), c.messages);
    // front() needs at least one entry, and the last row opens nothing.
    if (!c.opened.empty()) {
      EXPECT_EQ(fresh.ui.loadedPads.front()->caption, folder.title(toUtf8(c.opened.front())));
    }
  }
}

// The first file is found but too large. In the second case the quotes count as part of the name,
// so the text no longer starts as a full path and the current folder is put in front of it.
TEST_F(StartUp, AnArgumentThatCannotBeOpenedIsReportedAndLeavesTheButtonsHidden) {
  TempFolder::writeBytes(folder / "big.html", std::string(65001, 'x'));
  const struct {
    std::u16string argument;
    std::u16string message;
  } cases[] = {
      {folder.title("big.html"), u"ﾌｧｲﾙが大きすぎるため、開くことができません。\r\n" + folder.title("big.html")},
      {quoted(folder.title("big.html")), u"ファイルが見つかりません。(in opnFil)\r\n" +
                                             fromUtf8(std::filesystem::current_path().string()) + u"/" +
                                             quoted(folder.title("big.html")) + u"：見つかりません。"},
  };
  for (const auto& c : cases) {
    TestApp fresh;
    frmMDI_Load(fresh.app, {c.argument});
    EXPECT_EQ(fresh.ui.messageTexts(), std::vector<std::u16string>{c.message});
    EXPECT_EQ(fresh.ui.documentButtonsVisible(), false);
    EXPECT_TRUE(fresh.ui.loadedPads.empty());
  }
}

// The unchanged second document is passed over without a question. Closing happens only after the
// last answer, so the Cancel for document 3 also keeps document 1, which had been answered with
// No.
TEST_F(StartUp, ClosingAsksEveryChangedDocumentAndOneCancelKeepsThemAll) {
  FakePad& first = t.openPad(u"a");
  FakePad& unchanged = t.openPad(u"b");
  FakePad& second = t.openPad(u"c");
  first.pad.setText(u"a2");
  second.pad.setText(u"c2");
  (void)unchanged;

  t.ui.answers = {MsgResult::No, MsgResult::Cancel};
  EXPECT_FALSE(frmMDI_QueryUnload(t.app));
  EXPECT_EQ(t.ui.messageTexts(), (std::vector<std::u16string>{u"無題_1は変更されています。\r\n変更を保存しますか？",
                                                              u"無題_3は変更されています。\r\n変更を保存しますか？"}));
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(t.app.documents.record(n)->closed());

  // Nothing was remembered from the first try: both questions come again, which makes four
  // messages in total.
  t.ui.answers = {MsgResult::No, MsgResult::No};
  EXPECT_TRUE(frmMDI_QueryUnload(t.app));
  EXPECT_EQ(t.ui.messages.size(), 4u);
}

TEST_F(StartUp, ClosingStopsWhenASaveDoesNotHappen) {
  FakePad& pad = t.openPad(u"a");
  pad.pad.setText(u"changed");
  // An untitled document needs a name before it can be saved, and the empty answer stands for a
  // cancelled file dialog. The Yes thus ends without a save, and closing has to stop or the text
  // would be lost.
  t.commonDialog.fileAnswers = {std::nullopt};
  t.ui.answers = {MsgResult::Yes};
  EXPECT_FALSE(frmMDI_QueryUnload(t.app));
  EXPECT_EQ(pad.pad.Text(), u"changed");
}

TEST_F(StartUp, ShutDownStoresTheCurrentFolder) {
  std::filesystem::current_path(folder.path());
  frmMDI_Unload(t.app);
  EXPECT_EQ(t.store.values[keyOf(kLastFolder)], fromUtf8(folder.path().string()));
  EXPECT_TRUE(t.ui.messages.empty());
}

// A store whose writes fail.
class ReadOnlyStore : public FakeSettingsStore {
 public:
  void save(const std::u16string&, const std::u16string&, const std::u16string&) override {
    throw Failure(u"書き込みできません。");
  }
};

// Shutting down must not throw, so the failed write of the last folder has to end as a message.
TEST_F(StartUp, AFailedShutDownIsReported) {
  ReadOnlyStore store;
  // The App is built around the failing store but shares the UI of t, where the message is then
  // looked up.
  App app(Services{t.ui, store, t.clipboard, t.printer, t.launcher, t.ftp});
  frmMDI_Unload(app);
  EXPECT_EQ(t.ui.messageTexts(), std::vector<std::u16string>{u"書き込みできません。(in MDIForm_Unload)"});
}
}  // namespace
