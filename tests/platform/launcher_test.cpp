// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "commands/tool_buttons.h"
#include "core/failure.h"
#include "core/settings_reader.h"
#include "net/browser.h"
#include "platform/process_launcher.h"
#include "platform/qt_text.h"
#include "support/fake_services.h"
#include "support/fake_ui.h"
#include "support/scoped_env.h"

namespace {

// A browser that writes its arguments, NUL-separated, to a file of its own.
struct RecordingBrowser {
  QString program;
  // The program's path with ".args" added. The file's existence is the sign that the program has
  // run.
  QString record;
};

// The script writes to a .tmp file and renames it, so a reader that sees the record sees all of
// it. Single quotes in the script let the path contain spaces, but not a single quote. printf
// repeats its format for each argument, ending each with a NUL.
RecordingBrowser makeRecorder(const QString& program) {
  const QString record = program + QStringLiteral(".args");
  QDir().mkpath(QFileInfo(program).path());
  QFile f(program);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record.toUtf8() + ".tmp' && mv '" + record.toUtf8() + ".tmp' '" +
          record.toUtf8() + "'\n");
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return {program, record};
}

// The arguments the recorder was started with, once it has run.
std::optional<std::vector<std::u16string>> recordedArguments(const RecordingBrowser& b, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  // The browser is started detached, so there is no process to wait for and the record file is
  // polled. On timeout the result is nullopt, which never equals an expected list.
  while (!QFile::exists(b.record)) {
    if (timer.elapsed() > timeoutMs) return std::nullopt;
    QTest::qWait(20);
  }
  QFile f(b.record);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  std::vector<std::u16string> args;
  for (const QByteArray& a : f.readAll().split('\0')) args.push_back(toU16(QString::fromUtf8(a)));
  // Two arguments are stored as "--private", NUL, page, NUL. Splitting gives three parts, the last
  // one empty, and that one is dropped.
  args.pop_back();  // after the last NUL
  return args;
}

// Combines the real ProcessLauncher with fakes for the other services, so commands really start
// programs while messages and dialogs stay in memory. The app is built from the members above it
// and must stay declared after them.
struct LauncherProgram : ::testing::Test {
  QTemporaryDir dir;
  FakeUi ui;
  FakeSettingsStore store;
  FakeClipboard clipboard;
  FakePrinter printer;
  ProcessLauncher launcher;
  FakeFtpClient ftp;
  FakeCommonDialog commonDialog;
  App app{Services{ui, store, clipboard, printer, launcher, ftp}};
  TagLists tagLists;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ui.commonDialog = &commonDialog;
  }
  QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
  // Loads a pad and registers it under a newly reserved document number. Without a file the
  // document stays untitled, so a command that needs a path has to ask for one.
  PadWindow& openPad(const std::optional<std::filesystem::path>& file = std::nullopt) {
    PadWindow& pad = ui.loadPad(1);
    const int32_t n = app.documents.reserveNumber();
    app.documents.attach(n, pad);
    if (file) app.documents.setFile(*app.documents.record(n), *file);
    return pad;
  }
};

}  // namespace

TEST_F(LauncherProgram, FindsExecutablesByPathOrOnPath) {
  const RecordingBrowser rec = makeRecorder(path(QStringLiteral("my browser/rec")));
  // Created without execute permission, so it exists but must not count as a program.
  QFile plain(path(QStringLiteral("plain.txt")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const struct {
    std::u16string program;
    bool executable;
  } cases[] = {
      {u"xdg-open", true},  // the default browser setting
      {u"sh", true},
      {u"/bin/sh", true},
      {toU16(rec.program), true},
      {toU16(path(QStringLiteral("plain.txt"))), false},
      {toU16(dir.path()), false},
      {u"", false},
      {u"no-such-program-of-pelodek", false},
      {u"my browser/rec", false},  // relative paths are not looked up on PATH
  };
  for (const auto& c : cases) EXPECT_EQ(launcher.isExecutable(c.program), c.executable) << toUtf8(c.program);
  EXPECT_EQ(splitBrowserCommand(launcher, u"xdg-open", u"/a b.html").program, u"xdg-open");
}

TEST_F(LauncherProgram, TheDocumentPathArrivesAsOneArgument) {
  // "<dir>/My" is a program too: only the whole setting may start.
  const RecordingBrowser decoy = makeRecorder(path(QStringLiteral("My")));
  const RecordingBrowser rec = makeRecorder(path(QStringLiteral("My Browser/browser")));
  app.settings.browser = toU16(rec.program);
  // Double spaces, a dollar sign, a semicolon and quotes would all be changed or split by a shell.
  // The path arrives whole only if it is handed over as a single argument.
  const std::u16string document = toU16(path(QStringLiteral("site  dir/日本語 ページ $HOME;'x'.html")));
  QDir().mkpath(path(QStringLiteral("site  dir")));
  openPad().txtPad().setText(u"<HTML>");
  // The pad has no file yet, so the command asks where to save, and this is the answer it gets.
  commonDialog.fileAnswers = {document};

  imgTol_Click(app, tagLists, ToolCommand::OfflineView);  // offline view: OK, save as the chosen name, then the browser

  EXPECT_EQ(recordedArguments(rec), std::optional(std::vector<std::u16string>{document}));
  // Checked after the real recorder has reported, so a start of the decoy in its place would
  // already have failed the line above.
  EXPECT_FALSE(QFile::exists(decoy.record));
  EXPECT_TRUE(QFile::exists(toQString(document)));
}

TEST_F(LauncherProgram, APlantedShorterProgramNeverStandsInForTheBrowser) {
  const RecordingBrowser decoy = makeRecorder(path(QStringLiteral("My")));
  const RecordingBrowser rec = makeRecorder(path(QStringLiteral("My Browser/run")));
  const std::u16string page = u"/site dir/a $(touch x);b.html";
  const std::u16string program = toU16(rec.program);
  // Both spellings must give the same program and option. Unquoted, the setting could be cut at
  // its first space, leaving the decoy "My" with "Browser/run" as an argument.
  for (const std::u16string& setting : {program + u" --private", u"\"" + program + u"\" --private"}) {
    // Without this, the record from the unquoted round would satisfy the quoted one even if
    // nothing had started.
    QFile::remove(rec.record);
    app.settings.browser = setting;
    runBrowser(app, page);
    EXPECT_EQ(recordedArguments(rec), std::optional(std::vector<std::u16string>{u"--private", page}))
        << toUtf8(setting);
  }
  EXPECT_FALSE(QFile::exists(decoy.record));
}

TEST_F(LauncherProgram, TheColourSampleNamesTheProgramFolder) {
  const RecordingBrowser rec = makeRecorder(path(QStringLiteral("bin/browser")));
  // The option must come before the page, and the space in the program folder must not split the
  // page's path.
  app.settings.browser = toU16(rec.program) + u" --new-window";
  app.programFolder = toUtf8(toU16(path(QStringLiteral("プログラム dir"))));
  imgTol_Click(app, tagLists, ToolCommand::ColourSample);
  EXPECT_EQ(recordedArguments(rec),
            std::optional(std::vector<std::u16string>{u"--new-window",
                                                      toU16(path(QStringLiteral("プログラム dir/PelodekCl.html")))}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LauncherProgram, ABrowserThatCannotStartIsReported) {
  QFile broken(path(QStringLiteral("broken")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The file has its execute bit but names an interpreter that does not exist, so the failure
  // comes only when the system tries to run it. That is why it gets a different message from the
  // missing program.
  broken.write("#!/no/such/interpreter\n");
  broken.close();
  broken.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  openPad("/site/index.html");

  app.settings.browser = toU16(path(QStringLiteral("no such browser")));
  imgTol_Click(app, tagLists, ToolCommand::OnlineView);
  app.settings.browser = toU16(path(QStringLiteral("broken")));
  imgTol_Click(app, tagLists, ToolCommand::OnlineView);
  EXPECT_EQ(ui.messageTexts(), (std::vector<std::u16string>{u"ファイルが見つかりません。(in imgTol_click)",
                                                            u"プログラムを起動できません。(in imgTol_click)"}));
  // Called directly, the launcher throws; the toolbar command above turned such failures into
  // messages.
  EXPECT_THROW(launcher.startDetached(u"/no/such/program", {}), Failure);
}

// The desktop as Debian sets it up, in the test's folder: a link named pelodek to the running program on PATH,
// a recording sensible-browser beside it, and the desktop's HTML handler set to this program's entry.
struct DesktopBrowsers : LauncherProgram {
  std::optional<RecordingBrowser> sensible;
  // Held in optionals because the values depend on the temporary folder, which is filled in SetUp.
  // Each lasts as long as the fixture.
  std::optional<ScopedEnv> pathEnv, configEnv, dataEnv, browserEnv;
  void SetUp() override {
    // The base part comes first: it checks that the temporary folder exists before files are put
    // there.
    LauncherProgram::SetUp();
    QDir().mkpath(path(QStringLiteral("bin")));
    ASSERT_TRUE(QFile::link(toQString(launcher.ownProgram()), path(QStringLiteral("bin/pelodek"))));
    sensible = makeRecorder(path(QStringLiteral("bin/sensible-browser")));
    QDir().mkpath(path(QStringLiteral("config")));
    QDir().mkpath(path(QStringLiteral("data/applications")));
    QFile list(path(QStringLiteral("config/mimeapps.list")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\ntext/html=pelodek.desktop\n");
    list.close();
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELODEK_SOURCE_DIR "/data/pelodek.desktop"),
                            path(QStringLiteral("data/applications/pelodek.desktop"))));
    // The test's folder goes in front, so its pelodek and sensible-browser are found before
    // installed ones, while the rest of PATH still supplies sh and mv to the recorder.
    pathEnv.emplace("PATH",
                    path(QStringLiteral("bin")).toStdString() + ":" + qEnvironmentVariable("PATH").toStdString());
    configEnv.emplace("XDG_CONFIG_HOME", path(QStringLiteral("config")).toStdString());
    dataEnv.emplace("XDG_DATA_HOME", path(QStringLiteral("data")).toStdString());
    browserEnv.emplace("BROWSER", "");
  }
};

TEST_F(DesktopBrowsers, TheDefaultStartsDebiansWebBrowserWithThePage) {
  readSettings(app);
  ASSERT_EQ(app.settings.browser, u"sensible-browser");
  openPad("/site/index.html");
  app.settings.siteUrl = u"http://example.com/";
  imgTol_Click(app, tagLists, ToolCommand::OnlineView);
  EXPECT_EQ(recordedArguments(*sensible), std::optional(std::vector<std::u16string>{u"http://example.com/index.html"}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DesktopBrowsers, ASettingThatStartsThisProgramIsRefusedWithAMessage) {
  // A precondition for the xdg-open case: unless the desktop's HTML handler is this program,
  // starting xdg-open would be no loop.
  ASSERT_EQ(launcher.desktopHandler(u"text/html"), u"pelodek.desktop");
  openPad("/site/index.html");
  const struct {
    const char* browser;
    std::string browserVariable;
  } cases[] = {
      {"pelodek", ""},                  // its own link on PATH
      {"xdg-open", ""},                 // the desktop opens HTML with this program
      {"sensible-browser", "pelodek"},  // $BROWSER names it
  };
  for (const auto& c : cases) {
    // Cleared each round, so that exactly one message is expected for each setting.
    ui.messages.clear();
    const ScopedEnv variable("BROWSER", c.browserVariable);
    app.settings.browser = toU16(QString::fromUtf8(c.browser));
    imgTol_Click(app, tagLists, ToolCommand::OnlineView);
    EXPECT_EQ(
        ui.messageTexts(),
        std::vector<std::u16string>{u"ブラウザの設定がこのプログラム自身を起動します。ｵﾌﾟｼｮﾝのインターネット設定で"
                                    u"Webブラウザを指定してください。(in imgTol_click)"})
        << c.browser;
  }
  // A detached start would leave its record a little later, so the test waits before concluding
  // that nothing ran.
  QTest::qWait(300);
  EXPECT_FALSE(QFile::exists(sensible->record));
}
