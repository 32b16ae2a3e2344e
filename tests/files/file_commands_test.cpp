// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "core/code_page.h"
#include "core/failure.h"
#include "files/file_commands.h"
#include "files/html_template.h"
#include "support/other_user.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace {
// Only the fixed part of the refusal. The size test appends CR LF and the file's path to get the
// whole expected message.
constexpr char16_t kTooLarge[] = u"ﾌｧｲﾙが大きすぎるため、開くことができません。";
// Compared as a whole with what the dialogs receive, so the order, the wording and each pattern
// all count. Open and Save are both expected to pass this same list.
const std::vector<FileFilter> kFilters = {
    {u"HTMLﾌｧｲﾙ(*.html;*.htm)", {u"*.html", u"*.htm"}},
    {u"ﾃｷｽﾄﾌｧｲﾙ(*.txt)", {u"*.txt"}},
    {u"全てのﾌｧｲﾙ(*.*)", {u"*.*"}},
};

bool endsWith(const std::u16string& text, const std::u16string& end) { return text.ends_with(end); }

// Gives each test its own app with fake windows, dialogs and printer, and its own folder. Tests
// that loop over cases build a fresh TestApp per round instead, so that messages, pads and
// document numbers start empty each time.
struct FileCommands : ::testing::Test {
  TestApp t;
  TempFolder folder;

  // Needs an active pad, since the pointer is dereferenced unchecked. After a New command this is
  // the window just made, so a test must take the reference before it issues the next New.
  FakePad& active() { return static_cast<FakePad&>(*t.ui.activePad()); }
  bool changed(const PadWindow& pad) const { return t.app.documents.isChanged(pad); }
};

TEST_F(FileCommands, OpensUpToTheSizeLimitAndRefusesOneByteMore) {
  // The limit is inclusive: with the default, 65000 bytes open and 65001 do not. A limit of 0
  // means no limit, as the last two rows show with 200000 and 3 * 2^20 = 3145728 bytes.
  const struct {
    size_t size;
    bool opens;
    uintmax_t limit = kDefaultMaxOpenBytes;
  } cases[] = {{0, true},         {65000, true},          {65001, false},
               {200000, false},   {200000, true, 200000}, {200001, false, 200000},
               {200000, true, 0}, {3u << 20, true, 0}};
  for (const auto& c : cases) {
    TestApp fresh;
    fresh.app.settings.maxOpenBytes = c.limit;
    const auto file = folder / (std::to_string(c.size) + ".txt");
    // An ASCII letter takes one byte and becomes one character, so the length of the opened text
    // can be compared directly with the file size.
    TempFolder::writeBytes(file, std::string(c.size, 'a'));
    opnFil(fresh.app, fromUtf8(file.string()));
    SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
    EXPECT_EQ(fresh.ui.loadedPads.size(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_TRUE(fresh.ui.messages.empty());
      EXPECT_EQ(fresh.ui.activePad()->txtPad().length(), static_cast<int32_t>(c.size));
      EXPECT_EQ(fresh.ui.documentButtonsVisible(), true);
    } else {
      // The inner parentheses build a string first. Without them, two character pointers would be
      // added, which does not compile.
      EXPECT_EQ(fresh.ui.messageTexts(), std::vector<std::u16string>{kTooLarge + (u"\r\n" + fromUtf8(file.string()))});
      // An empty optional is expected here, not false: a refused file must not touch the
      // visibility of the buttons at all.
      EXPECT_FALSE(fresh.ui.documentButtonsVisible().has_value());
      EXPECT_FALSE(fresh.app.documents.anyOpen());
    }
    // Checked before back(), which is undefined on an empty list. The last change must be "not
    // busy" whether the file was opened or refused.
    ASSERT_FALSE(fresh.ui.busyChanges.empty());
    EXPECT_FALSE(fresh.ui.busyChanges.back().busy);
  }
}

TEST_F(FileCommands, OpenFailuresNameTheFileAndWhyAndLeaveNoWindowAndNoSlot) {
  // A plain blocking open of a pipe for reading waits until somebody writes, so this case also
  // proves that opnFil turns the pipe away without hanging.
  ASSERT_EQ(::mkfifo((folder / "pipe.html").c_str(), 0600), 0);
  const std::u16string notFound = u"ファイルが見つかりません。(in opnFil)\r\n";
  const std::u16string noAccess = u"パス/ファイル アクセス エラーです。(in opnFil)\r\n";
  // The quotes are kept as part of the name. The path then starts with a quote instead of a slash,
  // counts as relative, and is expected in the message behind the current folder and a slash.
  const std::u16string quotedPath = u"\"" + folder.title("a.html") + u"\"";
  // A missing file, a folder, a named pipe, a device, and a quoted path as a command line passes it.
  const struct {
    std::u16string path;
    std::u16string message;
  } cases[] = {
      {folder.title("missing.html"), notFound + folder.title("missing.html") + u"：見つかりません。"},
      {fromUtf8(folder.path().string()), noAccess + fromUtf8(folder.path().string()) + u"：ﾌｫﾙﾀﾞです。"},
      {folder.title("pipe.html"), noAccess + folder.title("pipe.html") + u"：名前付きﾊﾟｲﾌﾟです。"},
      {u"/dev/null", noAccess + u"/dev/null：ﾃﾞﾊﾞｲｽです。"},
      {quotedPath,
       notFound + fromUtf8(std::filesystem::current_path().string()) + u"/" + quotedPath + u"：見つかりません。"},
  };
  for (const auto& c : cases) {
    TestApp fresh;
    opnFil(fresh.app, c.path);
    ASSERT_EQ(fresh.ui.messages.size(), 1u);
    EXPECT_EQ(fresh.ui.messages[0].text, c.message);
    EXPECT_EQ(fresh.ui.messages[0].caption, u"Pelodek");
    EXPECT_TRUE(fresh.ui.loadedPads.empty());
    // The first number a new app hands out is 1. Getting 2 here would mean that the failed open
    // had kept its slot.
    EXPECT_EQ(fresh.app.documents.reserveNumber(), 1);
    EXPECT_FALSE(fresh.ui.busyChanges.back().busy);
  }
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe.html"));
}

TEST_F(FileCommands, OpenShowsTheTextUnchangedWithTheSnapshotTaken) {
  const auto file = folder / "page.html";
  // The text mixes CR LF with a lone LF, and ① and ⅰ belong to code page 932 but not to the basic
  // JIS X 0208 set. A reader that evened out line ends or used the narrower set would fail the
  // comparison below.
  TempFolder::writeBytes(file, encodeCp932(u"<P>日本語\r\n①ⅰ</P>\n"));
  opnFil(t.app, fromUtf8(file.string()));
  // Opening the same file again gives a second window with its own number and does not go back to
  // the first.
  opnFil(t.app, fromUtf8(file.string()));

  ASSERT_EQ(t.ui.loadedPads.size(), 2u);
  FakePad& first = *t.ui.loadedPads[0];
  FakePad& second = *t.ui.loadedPads[1];
  EXPECT_EQ(first.caption, fromUtf8(file.string()));
  EXPECT_EQ(second.caption, first.caption);
  EXPECT_EQ(t.app.documents.numberOf(first), 1);
  EXPECT_EQ(t.app.documents.numberOf(second), 2);
  EXPECT_TRUE(second.shown);
  EXPECT_EQ(second.pad.Text(), u"<P>日本語\r\n①ⅰ</P>\n");
  EXPECT_EQ(second.pad.SelStart(), 0);
  EXPECT_FALSE(changed(second));
  // The undo snapshot must already hold the text as loaded. Otherwise the first undo after typing
  // would have nothing right to return to.
  EXPECT_EQ(t.undo().text, second.pad.Text());
  EXPECT_EQ(t.undo().caret, 0);
  EXPECT_EQ(t.app.documents.window(2), &second);
}

TEST_F(FileCommands, NewGivesTheTemplateUntitledAndUnchanged) {
  prcFil(t.app, FileCommand::New);
  FakePad& pad = active();
  pad.pad.setText(u"edited");
  prcFil(t.app, FileCommand::New);
  FakePad& second = active();

  EXPECT_EQ(pad.caption, u"無題_1");
  EXPECT_EQ(second.caption, u"無題_2");
  EXPECT_EQ(t.app.documents.numberOf(second), 2);
  EXPECT_EQ(second.pad.Text(), htmlTemplate());
  EXPECT_EQ(second.pad.SelStart(), 0);
  EXPECT_FALSE(changed(second));
  EXPECT_EQ(t.ui.documentButtonsVisible(), true);

  // The snapshot taken by New is what restore puts back, so the typed text gives way to the
  // template and the caret returns to 0.
  second.pad.setText(u"typed over");
  t.undo().restore(second.pad);
  EXPECT_EQ(second.pad.Text(), htmlTemplate());
  EXPECT_EQ(second.pad.SelStart(), 0);
}

TEST_F(FileCommands, SavedTemplateMatchesTheGoldenFileByteForByte) {
  prcFil(t.app, FileCommand::New);
  // The answer has to be queued before Save, because an untitled document asks for a name first.
  t.commonDialog.fileAnswers = {folder.title("new.html")};
  prcFil(t.app, FileCommand::Save);
  EXPECT_EQ(TempFolder::readBytes(folder / "new.html"),
            TempFolder::readBytes(PELODEK_SOURCE_DIR "/tests/files/data/template_cp932.html"));
}

TEST_F(FileCommands, SaveOnAnUntitledDocumentAsksAndCancelChangesNothing) {
  FakePad& pad = t.openPad(u"text");
  pad.pad.setText(u"changed");
  // An empty answer plays the user pressing Cancel. The document must keep its title, its text and
  // its changed flag, and no message may appear.
  t.commonDialog.fileAnswers = {std::nullopt};
  prcFil(t.app, FileCommand::Save);

  EXPECT_EQ(t.commonDialog.shown, std::vector<std::string>{"save"});
  EXPECT_EQ(t.commonDialog.namesOffered, std::vector<std::u16string>{u"無題_1"});
  EXPECT_EQ(t.commonDialog.filtersSeen, std::vector<std::vector<FileFilter>>{kFilters});
  EXPECT_EQ(pad.caption, u"無題_1");
  EXPECT_EQ(pad.pad.Text(), u"changed");
  EXPECT_TRUE(changed(pad));
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(FileCommands, SaveWritesATitledDocumentInPlaceAndSaveAsOffersItsPath) {
  const std::u16string path = folder.title("a.html");
  FakePad& pad = t.openPad();
  t.setFile(pad, path);
  pad.pad.setText(u"<P>保存</P>");
  prcFil(t.app, FileCommand::Save);
  EXPECT_TRUE(t.commonDialog.shown.empty());
  EXPECT_EQ(TempFolder::readBytes(folder / "a.html"), encodeCp932(u"<P>保存</P>"));
  EXPECT_FALSE(changed(pad));

  // From here the document moves to b.html. The old path is only offered as the suggestion, and
  // a.html must keep the bytes of the earlier save.
  t.commonDialog.fileAnswers = {folder.title("b.html")};
  pad.pad.setText(u"B");
  prcFil(t.app, FileCommand::SaveAs);
  EXPECT_EQ(t.commonDialog.namesOffered, std::vector<std::u16string>{path});
  EXPECT_EQ(pad.caption, folder.title("b.html"));
  EXPECT_EQ(TempFolder::readBytes(folder / "b.html"), "B");
  EXPECT_EQ(TempFolder::readBytes(folder / "a.html"), encodeCp932(u"<P>保存</P>"));
}

TEST_F(FileCommands, OpenCommandOpensTheChosenFileAndCancelDoesNothing) {
  TempFolder::writeBytes(folder / "x.txt", "x");
  // Answers are used up in order: the first Open is cancelled, the second gets x.txt. Both are
  // offered an empty name.
  t.commonDialog.fileAnswers = {std::nullopt, folder.title("x.txt")};
  prcFil(t.app, FileCommand::Open);
  EXPECT_TRUE(t.ui.loadedPads.empty());
  prcFil(t.app, FileCommand::Open);
  ASSERT_EQ(t.ui.loadedPads.size(), 1u);
  EXPECT_EQ(t.ui.loadedPads[0]->pad.Text(), u"x");
  EXPECT_EQ(t.commonDialog.namesOffered, (std::vector<std::u16string>{u"", u""}));
  EXPECT_EQ(t.commonDialog.filtersSeen.back(), kFilters);
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(FileCommands, ARelativePathIsTitledAbsoluteAndSavedThereAfterTheFolderMoves) {
  CurrentFolderGuard cwd;
  std::filesystem::create_directories(folder / "siteA/sub");
  std::filesystem::create_directory(folder / "siteB");
  // Through this link, linkB/.. is the parent of siteB, so the third case reaches
  // siteB/index.html. Shortening the path as mere text would give siteA/siteB/index.html, which
  // does not exist.
  std::filesystem::create_directory_symlink(folder / "siteB", folder / "siteA/linkB");
  TempFolder::writeBytes(folder / "siteA/index.html", "A");
  TempFolder::writeBytes(folder / "siteB/index.html", "B");
  const struct {
    std::u16string given;
    std::u16string title;
  } cases[] = {
      {u"index.html", folder.title("siteA/index.html")},
      {u"./sub/../index.html", folder.title("siteA/index.html")},
      // The kernel takes ".." after a linked folder from where the link leads.
      {u"linkB/../siteB/index.html", folder.title("siteB/index.html")},
  };
  for (const auto& c : cases) {
    TestApp fresh;
    // Set again in each round, since the previous one ended in siteB.
    std::filesystem::current_path(folder / "siteA");
    opnFil(fresh.app, c.given);
    ASSERT_EQ(fresh.ui.loadedPads.size(), 1u);
    FakePad& pad = *fresh.ui.loadedPads[0];
    EXPECT_EQ(pad.caption, c.title);

    // Moving away before the save is the point of the test: a title kept relative would now write
    // to siteB/index.html.
    std::filesystem::current_path(folder / "siteB");
    pad.pad.setText(pad.pad.Text() + u"!");
    prcFil(fresh.app, FileCommand::Save);
    EXPECT_TRUE(fresh.ui.messages.empty());
  }
  // The first two cases open the same file and add one mark each, so A becomes A! and then A!!.
  // The third case adds a single mark to B.
  EXPECT_EQ(TempFolder::readBytes(folder / "siteA/index.html"), "A!!");
  EXPECT_EQ(TempFolder::readBytes(folder / "siteB/index.html"), "B!");
}

TEST_F(FileCommands, ARelativeNameFromSaveAsIsKeptAbsolute) {
  CurrentFolderGuard cwd;
  std::filesystem::create_directory(folder / "siteA");
  std::filesystem::create_directory(folder / "siteB");
  std::filesystem::current_path(folder / "siteA");
  FakePad& pad = t.openPad(u"one");
  t.commonDialog.fileAnswers = {u"page.html"};
  prcFil(t.app, FileCommand::SaveAs);
  EXPECT_EQ(pad.caption, folder.title("siteA/page.html"));

  std::filesystem::current_path(folder / "siteB");
  pad.pad.setText(u"two");
  prcFil(t.app, FileCommand::Save);  // in place, no dialog
  EXPECT_EQ(t.commonDialog.shown.size(), 1u);
  EXPECT_EQ(TempFolder::readBytes(folder / "siteA/page.html"), "two");
  EXPECT_FALSE(std::filesystem::exists(folder / "siteB/page.html"));
}

// A dialog that fails for a reason of its own.
class BrokenDialog : public CommonDialog {
 public:
  // Throws instead of returning an empty answer, because an empty answer means Cancel and is
  // passed over silently, while a failure has to be reported.
  std::optional<std::u16string> ShowOpen(const std::vector<FileFilter>&) override {
    throw Failure(u"ダイアログを開けません。");
  }
  std::optional<std::u16string> ShowSave(const std::vector<FileFilter>&, const std::u16string&) override {
    throw Failure(u"ダイアログを開けません。");
  }
  std::optional<EditorFont> ShowFont(const EditorFont&) override { return std::nullopt; }
};

TEST_F(FileCommands, DialogFailuresAreReportedByTheirRoutines) {
  BrokenDialog broken;
  t.ui.commonDialog = &broken;
  // The failure does not leave getOpnNam: it becomes a message ending in the routine's name, and
  // the caller sees an empty name, as if nothing was chosen.
  EXPECT_EQ(getOpnNam(t.app), u"");
  FakePad& pad = t.openPad();
  prcFil(t.app, FileCommand::SaveAs);
  EXPECT_EQ(t.ui.messageTexts(), (std::vector<std::u16string>{u"ダイアログを開けません。(in getOpnNam)",
                                                              u"ダイアログを開けません。(in getSavNam)"}));
  EXPECT_EQ(pad.caption, u"無題_1");
}

TEST_F(FileCommands, FailedSaveKeepsTheOldFileAndTheChangedFlag) {
  FakePad& pad = t.openPad(u"old");
  pad.pad.setText(u"new text");

  // A folder that does not exist.
  t.setFile(pad, folder.title("none/a.html"));
  prcFil(t.app, FileCommand::Save);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_EQ(t.ui.messages[0].text, u"パスが見つかりません。(in savFil)");
  EXPECT_TRUE(changed(pad));
  EXPECT_FALSE(t.ui.busyChanges.back().busy);

  // A write that fails half-way: the file size limit stops it after a few bytes.
  const auto target = folder / "keep.html";
  TempFolder::writeBytes(target, "the old contents");
  t.setFile(pad, fromUtf8(target.string()));
  pad.pad.setText(std::u16string(5000, u'x'));
  // By default this signal ends the process when a write passes the size limit. Ignored, it lets
  // the write fail with an error that the save can report.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so the old value can be put back without
  // special rights. The 5000 characters are far more than 100 bytes.
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  prcFil(t.app, FileCommand::Save);
  // Restored before any check runs, so that neither the test's own output nor later tests are held
  // to 100 bytes.
  setrlimit(RLIMIT_FSIZE, &saved);

  ASSERT_EQ(t.ui.messages.size(), 2u);
  EXPECT_TRUE(endsWith(t.ui.messages[1].text, u"(in savFil)"));
  EXPECT_EQ(TempFolder::readBytes(target), "the old contents");
  EXPECT_TRUE(changed(pad));
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(FileCommands, SaveIntoAReadOnlyFolderFails) {
  // As an ordinary user: the superuser writes into read-only folders.
  const std::vector<uid_t> spare = unusedIds(1);
  ASSERT_EQ(spare.size(), 1u);
  const UserIds user{spare[0], spare[0], {}};
  // Null means that the child runs as the current user, for when the test may not switch to
  // another one.
  const UserIds* who = canActAsOtherUsers() ? &user : nullptr;
  const auto locked = folder / "locked";
  std::filesystem::create_directory(locked);
  TempFolder::writeBytes(locked / "a.html", "old");
  if (who) {
    // The other user must be able to pass through the outer folder and must own the locked one, so
    // that the owner bits set below are the ones that apply to it.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(locked.c_str(), who->uid, who->gid), 0);
    ASSERT_EQ(::chown((locked / "a.html").c_str(), who->uid, who->gid), 0);
  }
  // Read and execute without write: files inside can be listed and reached, but no new name can be
  // created, neither b.html nor a temporary file.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  FakePad& pad = t.openPad(u"old");
  t.setFile(pad, fromUtf8((locked / "b.html").string()));
  pad.pad.setText(u"new");
  // Messages and the changed flag come back as one string, because what a child process changes in
  // its memory is not seen by the parent.
  const std::string outcome = runInChild(who, [&] {
    prcFil(t.app, FileCommand::Save);
    std::string messages;
    for (const std::u16string& m : t.ui.messageTexts()) messages += toUtf8(m);
    return messages + (changed(pad) ? "|changed" : "|saved");
  });
  EXPECT_EQ(outcome, "パス/ファイル アクセス エラーです。(in savFil)|changed");
  EXPECT_FALSE(std::filesystem::exists(locked / "b.html"));
  EXPECT_EQ(TempFolder::readBytes(locked / "a.html"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), {}), 1);
}

TEST_F(FileCommands, PrintUsesTheDocumentFontAndTheFocusedText) {
  FakePad& pad = t.openPad(u"本文");
  pad.font.name = u"IPAGothic";
  pad.font.size = 10.5f;
  pad.font.bold = true;
  pad.font.italic = true;
  pad.font.underline = true;
  prcFil(t.app, FileCommand::Print);
  ASSERT_EQ(t.printer.jobs.size(), 1u);
  const FakePrinter::Job& job = t.printer.jobs[0];
  EXPECT_EQ(job.text, u"本文");
  EXPECT_EQ(job.font.name, u"IPAGothic");
  EXPECT_FLOAT_EQ(job.font.size, 10.5f);
  EXPECT_TRUE(job.font.bold);
  EXPECT_TRUE(job.font.italic);
  // A twip is 1/1440 inch, so 1200 twips are 60 points, or five sixths of an inch.
  EXPECT_EQ(job.marginTwips, 1200);

  t.printer.fail = true;
  prcFil(t.app, FileCommand::Print);
  // The list holds exactly one message, which also shows that the first, successful print reported
  // nothing.
  EXPECT_EQ(t.ui.messageTexts(), std::vector<std::u16string>{u"プリンタがありません。(in prcFil)"});
}

TEST_F(FileCommands, CloseAndExitRequestTheOrdinaryClose) {
  FakePad& pad = t.openPad();
  prcFil(t.app, FileCommand::Close);
  prcFil(t.app, FileCommand::Exit);
  // Numbers that match no command must be ignored: the counts below allow for just one Close and
  // one Exit.
  prcFil(t.app, static_cast<FileCommand>(7));
  prcFil(t.app, static_cast<FileCommand>(-1));
  EXPECT_EQ(t.ui.closeRequests, std::vector<PadWindow*>{&pad});
  EXPECT_EQ(t.ui.mainCloseRequests, 1);
  // Close only asks the window to close, so the pad is still loaded afterwards.
  EXPECT_EQ(t.ui.loadedPads.size(), 1u);
}
}  // namespace
