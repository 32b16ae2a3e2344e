// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>

#include "core/code_page.h"
#include "desktop_session.h"
#include "files/html_template.h"
#include "files/journal_format.h"
#include "running_program.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {
constexpr char kDialogTitle[] = "文書の復元";
// An undecodable byte (0x81 leads a pair, the space cannot follow it) and a NUL.
constexpr char kPageBytes[] = "<P>\x81 raw\0nul</P>\r\n";
const std::string kPage(kPageBytes, sizeof kPageBytes - 1);

fs::path recoveryFolder(const TempFolder& home) { return home / "state/Pelodek/recovery"; }

size_t filesIn(const fs::path& folder) {
  std::error_code ec;
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder, ec), fs::directory_iterator()));
}

mode_t modeOf(const fs::path& p) {
  struct stat info {};
  return ::stat(p.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}
}  // namespace

TEST(RecoveryDesktop, TypedDocumentsComeBackExactAndChangedAfterAKillThenSaveNoAndExitLeaveNoJournal) {
  SKIP_WITHOUT_DESKTOP();
  TempFolder home;
  const fs::path pageFile = home / "page.html";
  TempFolder::writeBytes(pageFile, kPage);
  const std::u16string pageTitle = home.title("page.html");
  const std::u16string pageText = u"typed" + decodeCp932(kPage);
  const std::u16string untitledText = u"second" + htmlTemplate();
  const fs::path folder = recoveryFolder(home);

  std::map<std::string, Journal> before;
  {
    RunningProgram first(home, {QString::fromStdString(pageFile.string())});
    ASSERT_FALSE(activateWindow(QStringLiteral("Pelodek"), first.pid()).isEmpty());
    type(QStringLiteral("typed"));
    pressKeys(QStringLiteral("ctrl+n"));
    type(QStringLiteral("second"));
    before = waitForJournals(folder, [&](const auto& js) {
      const Journal* page = titled(js, pageTitle);
      const Journal* untitled = titled(js, u"無題_2");
      return page && untitled && page->text == pageText && untitled->text == untitledText;
    });
    EXPECT_EQ(modeOf(folder), 0700u);
    for (const auto& item : fs::directory_iterator(folder)) EXPECT_EQ(modeOf(item.path()), 0600u) << item.path();
    first.kill();
  }
  ASSERT_EQ(before.size(), 2u);

  RunningProgram second(home);
  ASSERT_FALSE(activateWindow(QString::fromUtf8(kDialogTitle), second.pid()).isEmpty());
  pressKeys(QStringLiteral("alt+a"));  // すべて復元(&A)
  // The restored documents are changed, so the new program journals them; the old journals go.
  const std::map<std::string, Journal> after = waitForJournals(folder, [&](const auto& js) {
    if (js.size() != 2) return false;
    for (const auto& [name, j] : js) {
      if (before.count(name)) return false;
    }
    return true;
  });
  const Journal* page = titled(after, pageTitle);
  const Journal* untitled = titled(after, u"無題_2");
  ASSERT_TRUE(page && untitled);
  EXPECT_TRUE(page->text == pageText);
  EXPECT_TRUE(page->path == pageTitle);
  EXPECT_TRUE(untitled->text == untitledText);
  EXPECT_EQ(TempFolder::readBytes(pageFile), kPage);  // written nowhere yet

  // The page is the first window in the window list: save it, then quit and answer No for the other.
  ASSERT_FALSE(activateWindow(QStringLiteral("Pelodek"), second.pid()).isEmpty());
  const int shown = windowsOf(second.pid(), {}).size();
  pressKeys(QStringLiteral("alt+w"));  // the menu is open before its keys come
  ASSERT_TRUE(waitUntil([&] { return windowsOf(second.pid(), {}).size() > shown; }));
  pressKeys(QStringLiteral("Down Down Return ctrl+s"));
  waitForJournals(folder, [&](const auto& js) { return js.size() == 1 && titled(js, u"無題_2"); });
  EXPECT_EQ(TempFolder::readBytes(pageFile), "typed" + kPage);

  pressKeys(QStringLiteral("ctrl+q"));
  ASSERT_EQ(waitForWindows(QStringLiteral("Pelodek"), second.pid(), 2).size(), 2);  // the save question
  pressKeys(QStringLiteral("alt+n"));  // いいえ(&N): the untitled document is not saved
  EXPECT_TRUE(second.endsNormally());
  EXPECT_EQ(filesIn(folder), 0u);  // no journal, no lock
}

TEST(RecoveryDesktop, ARunningProgramsJournalsAreNotOfferedOnceGoneTheyAreAndDiscardRemovesThem) {
  SKIP_WITHOUT_DESKTOP();
  TempFolder home;
  const fs::path folder = recoveryFolder(home);
  RunningProgram first(home);
  ASSERT_FALSE(activateWindow(QStringLiteral("Pelodek"), first.pid()).isEmpty());
  pressKeys(QStringLiteral("ctrl+n"));
  type(QStringLiteral("kept"));
  waitForJournals(folder, [](const auto& js) { return js.size() == 1; });

  {
    RunningProgram second(home);
    ASSERT_FALSE(activateWindow(QStringLiteral("Pelodek"), second.pid()).isEmpty());
    // No offer: had one come up, it would also have taken the Ctrl+Q below and kept the program running.
    EXPECT_TRUE(windowsOf(second.pid(), QString::fromUtf8(kDialogTitle)).isEmpty());
    pressKeys(QStringLiteral("ctrl+q"));
    EXPECT_TRUE(second.endsNormally());
  }
  EXPECT_EQ(journalsIn(folder).size(), 1u);

  first.kill();
  RunningProgram third(home);
  ASSERT_FALSE(activateWindow(QString::fromUtf8(kDialogTitle), third.pid()).isEmpty());
  pressKeys(QStringLiteral("alt+l"));  // すべて破棄(&L)
  waitForJournals(folder, [](const auto& js) { return js.empty(); });
  ASSERT_FALSE(activateWindow(QStringLiteral("Pelodek"), third.pid()).isEmpty());
  pressKeys(QStringLiteral("ctrl+q"));
  EXPECT_TRUE(third.endsNormally());
  EXPECT_EQ(filesIn(folder), 0u);
}
