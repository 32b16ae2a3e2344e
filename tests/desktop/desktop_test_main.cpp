// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <cstring>
#include <memory>

#include "desktop_session.h"
#include "ui/start/program_setup.h"

namespace {
std::unique_ptr<XSession> session = std::make_unique<XSession>();

// Counts the key releases the application has handled, so that a test waits for each key to be taken in
// before it sends the next (a menu opened by Alt and a letter must be open before its entry's letter comes).
class KeyReleaseCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyRelease) ++count;
    return false;
  }
};
KeyReleaseCounter* keyReleases = nullptr;
}  // namespace

XSession& desktopSession() { return *session; }

QString runTool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForStarted(5000)) {
    ADD_FAILURE() << program.toStdString() << " could not be started";
    return {};
  }
  for (int i = 0; i < 1000 && tool.state() != QProcess::NotRunning; ++i) QTest::qWait(10);
  return QString::fromUtf8(tool.readAllStandardOutput());
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.hasExpired(timeoutMs)) return false;
    QTest::qWait(10);
  }
  return true;
}

void pressKeys(const QString& keys) {
  for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const int before = keyReleases->count;
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
    // Each key is taken in, and what it opens (a menu, a box) is shown, before the next comes. Keys for
    // another program's window are not counted here: X hands them over in order.
    waitUntil([before] { return !QApplication::activeWindow() || keyReleases->count != before; });
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// Tests against a real X server with openbox, or bare; each run starts its own server on a free display.
int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
  if (listing || !session->start(!qEnvironmentVariableIsSet(kWithoutWindowManager))) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  int result = 0;
  {
    QApplication app(argc, argv);
    setUpJapaneseEnvironment(app);
    KeyReleaseCounter counter;
    keyReleases = &counter;
    app.installEventFilter(&counter);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  session.reset();
  return result;
}
