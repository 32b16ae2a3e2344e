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

// The program's main window, once it is shown.
QString waitForMainWindow(const QProcess& session) {
  for (int i = 0; i < 150 && session.state() == QProcess::Running; ++i) {
    const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                   QStringLiteral("^Pelodek$")});
    if (!found.isEmpty()) return found.split(QLatin1Char('\n')).first();
    QTest::qWait(100);
  }
  return {};
}

QImage grab(const QString& window) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(window.toULongLong())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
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
  if (!fcitx5WithMozc()) GTEST_SKIP() << "needs fcitx5, fcitx5-mozc, dbus, setpriv and libnss-wrapper";
  if (!canActAsOtherUsers()) GTEST_SKIP() << "Mozc refuses root; the test runs it as a user of its own";
  const uid_t uid = unusedIds(1).at(0);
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
                 QStringLiteral("fcitx5 --disable=wayland >/dev/null 2>&1 & sleep 2; exec \"$0\""),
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

  const QString window = waitForMainWindow(session);
  ASSERT_FALSE(window.isEmpty()) << session.readAllStandardError().toStdString();
  xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
  xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
  QTest::qWait(1500);
  xdotool({QStringLiteral("key"), QStringLiteral("ctrl+space")});  // fcitx5 turns Mozc on
  QTest::qWait(1000);
  const QImage plain = grab(window);

  xdotool(
      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("kyouhaiitenkidesu")});
  xdotool({QStringLiteral("key"), QStringLiteral("space")});
  QRect first;
  for (int i = 0; i < 50 && first.width() < 20; ++i) {
    QTest::qWait(100);
    first = newHighlight(plain, grab(window));
  }
  ASSERT_GE(first.width(), 20) << "no segment was highlighted";

  xdotool({QStringLiteral("key"), QStringLiteral("Right")});
  QRect second;
  QImage moved;
  for (int i = 0; i < 50 && second.left() <= first.right(); ++i) {
    QTest::qWait(100);
    moved = grab(window);
    second = newHighlight(plain, moved);
  }
  // いい天気です, right of 今日は on the same line, is highlighted now, and 今日は no longer.
  EXPECT_GE(second.left(), first.right() - 1);
  EXPECT_GT(second.width(), first.width());
  EXPECT_LE(std::abs(second.top() - first.top()), 2);
  EXPECT_TRUE(newHighlight(plain.copy(first), moved.copy(first)).isEmpty());
}
