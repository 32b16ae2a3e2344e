// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "commands/commands.h"
#include "net/ftp_upload.h"
#include "platform/module_ftp_client.h"
#include "support/fake_services.h"
#include "support/loopback_server.h"
#include "support/pyftpd_server.h"
#include "support/temp_folder.h"
#include "ui/frm_mdi.h"
#include "ui/upload_progress_part.h"

namespace fs = std::filesystem;

namespace {

// Takes connections on a loopback port and never says a word.
struct SilentServer {
  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  SilentServer() {
    // The port is left at 0, so the system picks a free one, which getsockname then reads back.
    // Nothing calls accept: the system completes connections within the backlog, so a client gets
    // through and then waits for a greeting that does not come.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(socket, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(socket, 4);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~SilentServer() { ::close(socket); }
};

// The real main window and the real client; the test plays the user while the upload runs.
struct UploadInTheWindow {
  // The members are declared in the order in which they need each other: the window and the
  // services, then app, which is built from them, then commands, which works on app.
  frmMDI mainWindow;
  FakeSettingsStore store;
  FakeClipboard clipboard;
  FakePrinter printer;
  FakeLauncher launcher;
  ModuleFtpClient ftp;
  App app{Services{mainWindow, store, clipboard, printer, launcher, ftp}};
  LogicCommands commands{app};

  explicit UploadInTheWindow(const FtpClientOptions& options) : ftp(PELODEK_BINARY_DIR "/pelodek-upload.so", options) {
    mainWindow.attach(app, commands);
    mainWindow.show();
    (void)QTest::qWaitForWindowExposed(&mainWindow);
    app.settings.ftpServer = u"127.0.0.1";
    app.settings.ftpUser = u"anonymous";
    app.settings.ftpPassword = u"guest@";
    app.settings.passwordLoaded = true;
    // The folder below the server's root that holds the old page in the slow upload test.
    app.settings.ftpRemoteDir = u"www";
  }
};

// Counts the paints of a widget.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    // False passes the event on, so the window still paints itself and the filter only counts.
    return false;
  }
};

struct WhatTheUserSaw {
  bool dialogShown = false;
  bool blockedWhileRunning = false;  // a modal window stood in the way while no message was up
  bool repainted = false;
  QString statusAtCancel;
  // Stays -1 when no message followed the Cancel, so a test must check for 0 or more before it
  // trusts an upper limit.
  qint64 msFromCancelToMessage = -1;
  std::vector<std::u16string> messages;
};

// Runs the upload; once its progress shows (and, with waitForBytes, once bytes are moving), checks that the
// main window still repaints, then presses Cancel. Message boxes are read and closed. Returns once the upload
// has ended.
WhatTheUserSaw uploadAndCancel(UploadInTheWindow& w, const std::u16string& path, bool waitForBytes,
                               bool cancel = true) {
  // A timer plays the user in phases: 0 waits for the progress to show, 1 has asked for a repaint,
  // 2 has nothing left to do but close messages. Its lambda holds these locals by reference, so
  // the timer is stopped before they go.
  WhatTheUserSaw saw;
  PaintCounter counter;
  w.mainWindow.installEventFilter(&counter);
  QElapsedTimer sinceCancel;
  int phase = 0;
  int paintsBefore = 0;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    // Boxes come first and end the tick, so a message that is up is never counted as something
    // blocking the window. The timer still fires then, because a modal box runs an event loop of
    // its own.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      // The clock is invalid until Cancel starts it, so earlier messages are not timed, and the
      // test for a negative value keeps the time of the first message after it.
      if (sinceCancel.isValid() && saw.msFromCancelToMessage < 0) saw.msFromCancelToMessage = sinceCancel.elapsed();
      saw.messages.push_back(box->text().toStdU16String());
      box->accept();
      return;
    }
    UploadProgressPart* part = w.mainWindow.uploadProgress();
    if (!part->isVisible()) return;
    saw.dialogShown = true;
    if (QApplication::activeModalWidget()) saw.blockedWhileRunning = true;
    const QString status = part->statusLabel()->text();
    if (phase == 0 && (!waitForBytes || status.contains(QStringLiteral("転送中")))) {
      paintsBefore = counter.paints;
      // update() only queues a paint. Whether it took place is judged on a later tick, so an event
      // loop held up by the upload shows as an unchanged count.
      w.mainWindow.update();
      phase = 1;
    } else if (phase == 1) {
      saw.repainted = counter.paints > paintsBefore;
      saw.statusAtCancel = status;
      if (cancel) {
        sinceCancel.start();
        QTest::mouseClick(part->cancelButton(), Qt::LeftButton);
      }
      phase = 2;
    }
  });
  user.start(20);
  putFil(w.app, path);
  // Keeps events running if putFil returns before the upload has ended. The limit is about 60
  // seconds (6000 times 10 ms), after which the EXPECT below reports an upload that is still
  // running.
  for (int i = 0; i < 6000 && w.app.uploadRunning; ++i) QTest::qWait(10);
  EXPECT_FALSE(w.app.uploadRunning);
  user.stop();
  w.mainWindow.removeEventFilter(&counter);
  return saw;
}

}  // namespace

TEST(UploadProgress, AServerThatSaysNothingCanBeCancelledAtOnce) {
  SilentServer server;
  FtpClientOptions options;
  options.portFor21 = server.port;
  UploadInTheWindow w(options);
  TempFolder local;
  TempFolder::writeBytes(local / "index.html", "page");
  // With waitForBytes false, Cancel is pressed as soon as the progress has shown and the repaint
  // was looked at, since no byte ever moves on this server.
  const WhatTheUserSaw saw = uploadAndCancel(w, local.title("index.html"), false);
  EXPECT_TRUE(saw.dialogShown);
  EXPECT_FALSE(saw.blockedWhileRunning);
  EXPECT_TRUE(saw.repainted);
  EXPECT_GE(saw.msFromCancelToMessage, 0);
  EXPECT_LT(saw.msFromCancelToMessage, 1000);
  EXPECT_EQ(saw.messages, std::vector<std::u16string>{u"FTP接続に失敗しました。(Error =42)"});
}

TEST(UploadProgress, ASilentServerTimesOutInTheFailureMessage) {
  SilentServer server;
  FtpClientOptions options;
  options.portFor21 = server.port;
  options.connectTimeoutMs = 300;
  UploadInTheWindow w(options);
  TempFolder local;
  TempFolder::writeBytes(local / "index.html", "page");
  QElapsedTimer clock;
  clock.start();
  // The last false leaves Cancel alone, so only the 300 ms timeout can end the upload. The limit
  // of 5000 ms below leaves room for a slow machine.
  const WhatTheUserSaw saw = uploadAndCancel(w, local.title("index.html"), false, false);
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_EQ(saw.messages, std::vector<std::u16string>{u"FTP接続に失敗しました。(Error =28)"});
}

TEST(UploadProgress, ACancelledSlowUploadLeavesTheOldPageWhole) {
  TempFolder root;
  fs::create_directories(root / "www");
  TempFolder::writeBytes(root / "www/index.html", "old page");
  PyFtpServer server(root.path(), "stall");
  FtpClientOptions options;
  options.portFor21 = server.port();
  ASSERT_GT(options.portFor21, 0);
  UploadInTheWindow w(options);
  TempFolder local;
  // Large enough for the stalling server to have only a part of it when Cancel is pressed, which
  // happens once the status tells of a transfer.
  TempFolder::writeBytes(local / "index.html", std::string(65000, 'x'));
  const WhatTheUserSaw saw = uploadAndCancel(w, local.title("index.html"), true);
  EXPECT_TRUE(saw.dialogShown);
  EXPECT_FALSE(saw.blockedWhileRunning);
  EXPECT_TRUE(saw.repainted);
  EXPECT_GE(saw.msFromCancelToMessage, 0);
  EXPECT_LT(saw.msFromCancelToMessage, 1000);
  EXPECT_EQ(saw.messages, std::vector<std::u16string>{u"Putに失敗しました。"});
  // The server has taken a few kilobytes by then, not the whole page.
  EXPECT_TRUE(saw.statusAtCancel.contains(QStringLiteral("転送中"))) << saw.statusAtCancel.toStdString();
  EXPECT_FALSE(saw.statusAtCancel.contains(QStringLiteral("65,000 / 65,000"))) << saw.statusAtCancel.toStdString();
  EXPECT_EQ(TempFolder::readBytes(root / "www/index.html"), "old page");
  // The old page must be the only entry in the folder: a part of the new one left under another
  // name would fail here.
  for (const auto& entry : fs::directory_iterator(root / "www")) EXPECT_EQ(entry.path().filename(), "index.html");
}
