// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>

#include "support/temp_folder.h"
#include "ui/start/command_line.h"
#include "ui/start/program_setup.h"

// Checks what the program's start gives: Japanese texts on Qt's standard buttons, Japanese fonts
// behind Windows font names, and a command line split into what Qt may see and what names a file.
// The first two tests do no set-up of their own and rely on it having been done before they run.
// The last one builds a CommandLine for each case in a folder holding files whose names matter to
// the split.
TEST(ProgramSetup, QtsOwnButtonsSpeakJapanese) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pelodek"), QStringLiteral("x"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("はい")));
  EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("いいえ")));
  EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().contains(QStringLiteral("キャンセル")));
}

// QFont keeps the family that was asked for, while QFontInfo tells the one really used, so the two
// are checked apart. One font of each list must be installed for this to pass.
TEST(ProgramSetup, WindowsFontNamesAreDrawnWithJapaneseFonts) {
  QFont gothic(QStringLiteral("ＭＳ ゴシック"));
  QFont pGothic(QStringLiteral("ＭＳ Ｐゴシック"));
  EXPECT_EQ(gothic.family(), QStringLiteral("ＭＳ ゴシック"));  // the name stays as it is
  const QStringList monospace = {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")};
  const QStringList proportional = {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
  EXPECT_TRUE(monospace.contains(QFontInfo(gothic).family())) << QFontInfo(gothic).family().toStdString();
  EXPECT_TRUE(proportional.contains(QFontInfo(pGothic).family())) << QFontInfo(pGothic).family().toStdString();
}

// Qt is not run here (the tests' application exists already), so every argument it is shown stays as if it
// were no option of Qt's; what it must never see is checked.
TEST(ProgramSetup, QtNeverSeesAnExistingFilesNameNorAnythingAfterTheEndOfOptions) {
  TempFolder folder;
  CurrentFolderGuard cwd;
  std::filesystem::current_path(folder.path());
  TempFolder::writeBytes(folder / "-reverse", "page");
  TempFolder::writeBytes(folder / "my.qss", "style");
  // In the third case the first "--" ends the options and is dropped, so Qt sees only "-nograb"
  // and the second "--" is a file name. In the fourth, "my.qss" exists but is still shown to Qt as
  // the value of "-stylesheet", while "-reverse" is held back because a file has that name.
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> shownToQt;
    std::vector<std::u16string> files;
  } cases[] = {
      {{"/tmp/my", "page.html"}, {"/tmp/my", "page.html"}, {u"/tmp/my", u"page.html"}},
      {{"-reverse"}, {}, {u"-reverse"}},
      {{"-nograb", "--", "-x.html", "--"}, {"-nograb"}, {u"-nograb", u"-x.html", u"--"}},
      {{"-stylesheet", "my.qss", "-reverse"}, {"-stylesheet", "my.qss"}, {u"-stylesheet", u"my.qss", u"-reverse"}},
      {{"ページ.html"}, {"ページ.html"}, {u"ページ.html"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> storage = c.arguments;
    // The program name goes in before any pointer is taken, since an insertion can move the
    // strings. The copy is needed because argv wants writable characters.
    storage.insert(storage.begin(), "pelodek");
    std::vector<char*> argv;
    argv.reserve(storage.size());
    for (std::string& a : storage) argv.push_back(a.data());
    CommandLine line(static_cast<int>(argv.size()), argv.data());
    std::vector<std::string> shown(line.qtArgv() + 1, line.qtArgv() + line.qtArgc());
    EXPECT_EQ(shown, c.shownToQt) << c.arguments.front();
    // As in main's own argv, a null pointer must follow the last argument.
    EXPECT_EQ(line.qtArgv()[line.qtArgc()], nullptr);
    EXPECT_EQ(line.fileArguments(), c.files) << c.arguments.front();
  }
}
