// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "running_program.h"

namespace fs = std::filesystem;

namespace {
// Types a letter into the program's active document and waits for its journal: the document that the
// start opened, with its title and text.
const Journal* typedInto(const TempFolder& home, qint64 pid, const std::u16string& title, const char* letter,
                         std::map<std::string, Journal>& journals) {
  if (activateWindow(QStringLiteral("Pelodek"), pid).isEmpty()) return nullptr;
  type(QString::fromLatin1(letter));
  journals = waitForJournals(home / "state/Pelodek/recovery", [&](const auto& js) { return titled(js, title); });
  return titled(journals, title);
}
}  // namespace

TEST(DesktopStart, FileArgumentsOpenWhatTheyNameWhateverQtsOptionsLookLike) {
  SKIP_WITHOUT_DESKTOP();
  const struct {
    QStringList arguments;
    std::vector<std::string> files;  // made in the home; the last named is the active document
    std::string opened;              // the active document's file
  } cases[] = {
      {{QStringLiteral("-reverse")}, {"-reverse"}, "-reverse"},
      {{QStringLiteral("--"), QStringLiteral("-x.html")}, {"-x.html"}, "-x.html"},
      {{QStringLiteral("my"), QStringLiteral("page.html")}, {"my page.html", "page.html"}, "my page.html"},
      {{QStringLiteral("a.html"), QStringLiteral("b.html")}, {"a.html", "b.html"}, "b.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    TempFolder home;
    for (const std::string& f : c.files) TempFolder::writeBytes(home / f, f);
    RunningProgram program(home, c.arguments);
    std::map<std::string, Journal> journals;
    const Journal* j = typedInto(home, program.pid(), home.title(c.opened), "x", journals);
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->text == u"x" + fromUtf8(c.opened));
    if (c.opened == "b.html") {
      // The first document in the window list is a.html, opened first.
      const auto shown = windowsOf(program.pid(), {}).size();
      pressKeys(QStringLiteral("alt+w"));  // the menu is open before its keys come
      ASSERT_TRUE(waitUntil([&] { return windowsOf(program.pid(), {}).size() > shown; }));
      pressKeys(QStringLiteral("Down Down Return"));
      const Journal* a = typedInto(home, program.pid(), home.title("a.html"), "y", journals);
      ASSERT_TRUE(a);
      EXPECT_TRUE(a->text == u"ya.html");
    }
    program.kill();
  }
}

TEST(DesktopStart, ASettingsFileThatIsANamedPipeIsToldAndThePageOpensAllTheSame) {
  SKIP_WITHOUT_DESKTOP();
  TempFolder home;
  const fs::path pipe = home / "config/Pelodek/Pelodek.conf";
  fs::create_directories(pipe.parent_path());
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  TempFolder::writeBytes(home / "page.html", "<P>page</P>");
  RunningProgram program(home, {QStringLiteral("page.html")});
  // The message, over the painted main window.
  ASSERT_EQ(waitForWindows(QStringLiteral("Pelodek"), program.pid(), 2).size(), 2);
  const QString box = activateWindow(QStringLiteral("Pelodek"), program.pid());
  ASSERT_FALSE(box.isEmpty());
  pressKeys(QStringLiteral("Return"));
  std::map<std::string, Journal> journals;
  const Journal* j = typedInto(home, program.pid(), home.title("page.html"), "z", journals);
  ASSERT_TRUE(j);
  EXPECT_TRUE(j->text == u"z<P>page</P>");
  pressKeys(QStringLiteral("ctrl+s ctrl+q"));
  EXPECT_TRUE(program.endsNormally());
  EXPECT_EQ(TempFolder::readBytes(home / "page.html"), "z<P>page</P>");
  EXPECT_TRUE(fs::is_fifo(pipe));
}
