// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>

#include "desktop_session.h"
#include "files/journal_format.h"
#include "support/temp_folder.h"

// The real program under the tests' X server, with its own state and settings folders, started in home.

// The real program under the tests' X server, with its own state and settings folders.
class RunningProgram {
 public:
  RunningProgram(const TempFolder& home, const QStringList& arguments = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString((home / "state").string()));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((home / "config").string()));
    env.insert(QStringLiteral("PELODEK_JOURNAL_QUIET_MS"), QStringLiteral("100"));
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(QString::fromStdString(home.path().string()));
    process_.start(QStringLiteral(PELODEK_BINARY_DIR "/pelodek"), arguments);
    EXPECT_TRUE(process_.waitForStarted(5000));
  }
  ~RunningProgram() {
    if (process_.state() != QProcess::NotRunning) kill();
  }
  qint64 pid() const { return process_.processId(); }
  void kill() {
    process_.kill();  // SIGKILL: nothing of the program runs any more
    process_.waitForFinished(5000);
  }
  // True once the program ended by itself, with exit code 0.
  bool endsNormally(int ms = 5000) {
    for (int i = 0; i < ms / 20 && process_.state() != QProcess::NotRunning; ++i) QTest::qWait(20);
    return process_.state() == QProcess::NotRunning && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
  }

 private:
  QProcess process_;
};

inline QString xdotool(const QStringList& arguments) { return runTool(QStringLiteral("xdotool"), arguments).trimmed(); }

// The program's visible windows with that title, or all of them (menus too) for an empty title. xdotool
// joins its conditions with "or" unless told --all, which would also find another program's window of the
// same title.
inline QStringList windowsOf(qint64 pid, const QString& title) {
  QStringList search{QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--pid"), QString::number(pid)};
  if (!title.isEmpty()) search << QStringLiteral("--name") << QLatin1Char('^') + title + QLatin1Char('$');
  return xdotool(search).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The program's visible windows with that title, once there are at least count of them; fewer when
// they did not come within the time.
inline QStringList waitForWindows(const QString& title, qint64 pid, int count = 1) {
  QStringList found;
  for (int i = 0; i < 80; ++i) {
    found = windowsOf(pid, title);
    if (found.size() >= count) break;
    QTest::qWait(100);
  }
  return found;
}

// The program's first window with that title, activated once it is shown; empty when none came.
inline QString activateWindow(const QString& title, qint64 pid) {
  const QStringList found = waitForWindows(title, pid);
  if (found.isEmpty()) return {};
  xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), found.front()});
  // The window manager names the active window at once, but the keyboard follows only once the program
  // takes the focus, which a busy program does late; keys typed before then reach the previous window.
  const QString program = QString::number(pid);
  waitUntil([&] { return xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowpid")}) == program; });
  return found.front();
}

inline void type(const QString& text) {
  xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

// The journals in the folder by file name, each read whole.
inline std::map<std::string, Journal> journalsIn(const std::filesystem::path& folder) {
  std::map<std::string, Journal> found;
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = item.path().filename().string();
    if (!name.ends_with(".journal")) continue;
    if (std::optional<Journal> j = decodeJournal(TempFolder::readBytes(item.path())).journal) found[name] = *j;
  }
  return found;
}

// Waits until the folder's journals satisfy the condition; returns them as they are then.
inline std::map<std::string, Journal> waitForJournals(
    const std::filesystem::path& folder, const std::function<bool(const std::map<std::string, Journal>&)>& ok) {
  std::map<std::string, Journal> found;
  for (int i = 0; i < 100; ++i) {
    found = journalsIn(folder);
    if (ok(found)) return found;
    QTest::qWait(50);
  }
  ADD_FAILURE() << "the journals did not come as expected; " << found.size() << " there";
  return found;
}

inline const Journal* titled(const std::map<std::string, Journal>& journals, const std::u16string& title) {
  for (const auto& [name, j] : journals) {
    if (j.title == title) return &j;
  }
  return nullptr;
}
