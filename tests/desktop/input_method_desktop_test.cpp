// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "desktop_session.h"
#include "support/other_user.h"
#include "support/real_component.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {
// The highlight colour of Qt's own palette, which fcitx5 gives the segment being converted.
constexpr QRgb kHighlight = 0xFF308CC6;

constexpr char kNssWrapper[] = "/usr/lib/x86_64-linux-gnu/libnss_wrapper.so";

bool fcitx5WithMozc() {
  return fs::exists("/usr/bin/fcitx5") && fs::exists("/usr/lib/mozc/mozc_server") &&
         fs::exists("/usr/bin/dbus-run-session") && fs::exists("/usr/bin/setpriv") && fs::exists(kNssWrapper);
}

// Every process of a user id the test made its own, those started while the others end among them.
void endProcessesOf(uid_t uid) {
  for (int round = 0; round < 50; ++round) {
    bool found = false;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      // The status tells the real owner; /proc shows a process that may not dump its memory as root's.
      std::ifstream status(entry.path() / "status");
      std::string line;
      while (std::getline(status, line) && !line.starts_with("Uid:")) {
      }
      if (line.empty() || std::stoul(line.substr(4)) != uid) continue;
      ::kill(std::stoi(name), SIGKILL);
      found = true;
    }
    if (!found) return;
    QTest::qWait(20);
  }
}

QString xdotool(const QStringList& arguments) { return runTool(QStringLiteral("xdotool"), arguments).trimmed(); }

// The owner of a process, from its status.
uid_t ownerOf(const QString& pid) {
  std::ifstream status("/proc/" + pid.toStdString() + "/status");
  std::string line;
  while (std::getline(status, line) && !line.starts_with("Uid:")) {
  }
  return line.empty() ? static_cast<uid_t>(-1) : static_cast<uid_t>(std::stoul(line.substr(4)));
}

// The main window of the program the user started, once it is shown; never another program's.
QString waitForMainWindow(const QProcess& session, uid_t user) {
  QString window;
  waitUntil(
      [&] {
        if (session.state() != QProcess::Running) return true;
        const QString found =
            xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), QStringLiteral("^Pelodek$")});
        for (const QString& candidate : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
          if (ownerOf(xdotool({QStringLiteral("getwindowpid"), candidate})) == user) window = candidate;
        }
        return !window.isEmpty();
      },
      15000);
  return window;
}

QImage grab(const QString& window) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(window.toULongLong())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The window's picture once two grabs in a row agree: whatever it was drawing is drawn.
QImage standingFrame(const QString& window) {
  QImage last = grab(window);
  QImage now;
  waitUntil([&] {
    now = grab(window);
    const bool stands = now == last;
    last = now;
    return stands;
  });
  return now;
}

// Where a picture shows the highlight colour and the first did not.
QRect newHighlight(const QImage& before, const QImage& after) {
  QRect found;
  for (int y = 0; y < after.height() && y < before.height(); ++y) {
    for (int x = 0; x < after.width() && x < before.width(); ++x) {
      if (after.pixel(x, y) == kHighlight && before.pixel(x, y) != kHighlight) found |= QRect(x, y, 1, 1);
    }
  }
  return found;
}
}  // namespace

// A user of fcitx5 with Mozc converts kyouhaiitenkidesu into two segments, 今日は and いい天気です, and
// moves to the second with Right: the highlight goes with the selected segment.
TEST(DesktopInputMethod, MozcsSelectedSegmentIsHighlightedAndMovesWithRight) {
  SKIP_WITHOUT_DESKTOP();
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the user's passwd entry comes from nss_wrapper, whose RTLD_DEEPBIND the sanitizer refuses";
#endif
  if (!fcitx5WithMozc()) SKIP_WITHOUT_COMPONENT("needs fcitx5, fcitx5-mozc, dbus, setpriv and libnss-wrapper");
  if (!canActAsOtherUsers()) GTEST_SKIP() << "Mozc refuses root; the test runs it as a user of its own";
  // An id of this run's own: the test ends every process of its user, and other tests (and other suites on the
  // machine) act as users from 61000 up.
  const uid_t uid = unusedIds(1, 63000 + static_cast<uid_t>(::getpid()) % 1000).at(0);
  TempFolder home;
  fs::create_directories(home / ".config/fcitx5");
  fs::create_directories(home / "run");
  std::ofstream(home / ".config/fcitx5/profile")
      << "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=mozc\n\n[Groups/0/Items/0]\nName=keyboard-us\n"
         "Layout=\n\n[Groups/0/Items/1]\nName=mozc\nLayout=\n\n[GroupOrder]\n0=Default\n";
  const auto own = [uid](const fs::path& path) { return ::chown(path.c_str(), uid, uid) == 0; };
  bool owned = own(home.path());
  for (const auto& entry : fs::recursive_directory_iterator(home.path())) owned = own(entry.path()) && owned;
  ASSERT_TRUE(owned);
  ::chmod((home / "run").c_str(), 0700);
  // The user has no entry in the system's files; the session bus will not start for a user it cannot look up.
  std::ofstream(home / "passwd") << "pelodek:x:" << uid << ':' << uid << ":Pelodek:" << home.path().string()
                                 << ":/bin/sh\n";
  std::ofstream(home / "group") << "pelodek:x:" << uid << ":\n";

  QProcessEnvironment env;
  const QString homePath = QString::fromStdString(home.path().string());
  env.insert(QStringLiteral("HOME"), homePath);
  env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
  env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), homePath + QStringLiteral("/run"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), homePath + QStringLiteral("/.config"));
  env.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("fcitx"));
  env.insert(QStringLiteral("XMODIFIERS"), QStringLiteral("@im=fcitx"));
  env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  env.insert(QStringLiteral("LD_PRELOAD"), QString::fromLatin1(kNssWrapper));
  env.insert(QStringLiteral("NSS_WRAPPER_PASSWD"), homePath + QStringLiteral("/passwd"));
  env.insert(QStringLiteral("NSS_WRAPPER_GROUP"), homePath + QStringLiteral("/group"));
  QProcess session;
  session.setProcessEnvironment(env);
  session.setWorkingDirectory(homePath);
  const QString id = QString::number(uid);
  session.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id, QStringLiteral("--clear-groups"),
                 QStringLiteral("dbus-run-session"), QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                 // The program starts once fcitx5 answers on the bus; the bus's address is left for the test.
                 QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\" > bus; fcitx5 --disable=wayland >/dev/null 2>&1 & "
                                "until fcitx5-remote >/dev/null 2>&1; do sleep 0.05; done; exec \"$0\""),
                 QStringLiteral(PELODEK_BINARY_DIR "/pelodek")});
  ASSERT_TRUE(session.waitForStarted(5000));
  struct Ending {
    uid_t uid;
    QProcess& session;
    ~Ending() {
      endProcessesOf(uid);  // the program, fcitx5, Mozc's server and the session bus
      session.waitForFinished(5000);
    }
  } ending{uid, session};

  const QString window = waitForMainWindow(session, uid);
  ASSERT_FALSE(window.isEmpty()) << session.readAllStandardError().toStdString();
  xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
  const QImage empty = standingFrame(window);
  xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
  ASSERT_TRUE(waitUntil([&] { return grab(window) != empty; })) << "no document window came";
  standingFrame(window);
  // fcitx5's own state says when Mozc is on for the focused document: 2, active.
  QProcessEnvironment remoteEnv = env;
  remoteEnv.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QString::fromStdString(TempFolder::readBytes(home / "bus")).trimmed());
  const auto fcitxState = [&] {
    QProcess remote;
    remote.setProcessEnvironment(remoteEnv);
    remote.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                                             QStringLiteral("--clear-groups"), QStringLiteral("fcitx5-remote")});
    remote.waitForFinished(5000);
    return QString::fromLatin1(remote.readAllStandardOutput()).trimmed();
  };
  ASSERT_TRUE(waitUntil([&] { return fcitxState() == QStringLiteral("1"); })) << "the document has no input context";
  xdotool({QStringLiteral("key"), QStringLiteral("ctrl+space")});  // fcitx5 turns Mozc on
  ASSERT_TRUE(waitUntil([&] { return fcitxState() == QStringLiteral("2"); })) << "Mozc did not come on";
  const QImage plain = standingFrame(window);

  xdotool(
      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("kyouhaiitenkidesu")});
  xdotool({QStringLiteral("key"), QStringLiteral("space")});
  // Mozc's server starts at the first key; under load the conversion may take a while to come.
  QRect first;
  waitUntil(
      [&] {
        first = newHighlight(plain, grab(window));
        return first.width() >= 20;
      },
      30000);
  first = newHighlight(plain, standingFrame(window));
  ASSERT_GE(first.width(), 20) << "no segment was highlighted";

  xdotool({QStringLiteral("key"), QStringLiteral("Right")});
  QRect second;
  waitUntil(
      [&] {
        second = newHighlight(plain, grab(window));
        return second.left() > first.right();
      },
      30000);
  const QImage moved = standingFrame(window);
  second = newHighlight(plain, moved);
  // いい天気です, right of 今日は on the same line, is highlighted now, and 今日は no longer.
  EXPECT_GE(second.left(), first.right() - 1);
  EXPECT_GT(second.width(), first.width());
  EXPECT_LE(std::abs(second.top() - first.top()), 2);
  EXPECT_TRUE(newHighlight(plain.copy(first), moved.copy(first)).isEmpty());
}
