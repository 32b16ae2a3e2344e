#include <QApplication>
#include <QProcess>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "desktop_session.h"
#include "ui/program_setup.h"

namespace {
std::unique_ptr<XSession> session = std::make_unique<XSession>();
}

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

void pressKeys(const QString& keys) {
  for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
    QTest::qWait(150);  // the menus open and close between the keys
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
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  session.reset();
  return result;
}
