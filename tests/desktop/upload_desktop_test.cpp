// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <filesystem>

#include "commands/commands.h"
#include "desktop_session.h"
#include "net/ftp_upload.h"
#include "platform/module_ftp_client.h"
#include "support/fake_services.h"
#include "support/modal_dialog.h"
#include "support/temp_folder.h"
#include "ui/editor/pad_editor.h"
#include "ui/frm_mdi.h"
#include "ui/frm_pad.h"
#include "ui/upload_progress_part.h"

namespace fs = std::filesystem;

namespace {

// pyftpdlib reading uploads one byte a second.
constexpr char kSlowServer[] = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
class OneBytePerSecond(ThrottledDTPHandler):
    read_limit = 1
    ac_in_buffer_size = 1
authorizer = DummyAuthorizer()
authorizer.add_anonymous(sys.argv[1], perm="elradfmwMT")
FTPHandler.authorizer = authorizer
FTPHandler.dtp_handler = OneBytePerSecond
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.address[1], flush=True)
server.serve_forever()
)";

}  // namespace

// The user goes on typing while a page goes up to a slow server: a space typed as the upload starts, and a
// whole sentence after it, all land in the document, and the upload goes on to its end.
TEST(DesktopUpload, TypingGoesOnWhileAPageGoesUpToASlowServer) {
  SKIP_WITHOUT_DESKTOP();
  TempFolder root;
  fs::create_directories(root / "www");
  TempFolder::writeBytes(root / "server.py", kSlowServer);
  QProcess server;
  // Only the error stream is forwarded; standard output stays with this QProcess, because the
  // script prints its port number there.
  server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  server.start(QStringLiteral("/usr/bin/python3"),
               {"-W", "ignore", QString::fromStdString((root / "server.py").string()),
                QString::fromStdString(root.path().string())});
  // A line may arrive in pieces, so the loop goes on until a whole one is there. It also ends when
  // ten seconds bring nothing or the process exits; the line read below then converts to 0 and the
  // assertion stops the test.
  while (!server.canReadLine() && server.waitForReadyRead(10000)) {
  }
  FtpClientOptions options;
  // The script binds port 0, so the system picks a free port and the printed line is the way to
  // learn it.
  options.portFor21 = server.readLine().trimmed().toInt();
  ASSERT_GT(options.portFor21, 0);

  frmMDI mainWindow;
  FakeSettingsStore store;
  FakeClipboard clipboard;
  FakePrinter printer;
  FakeLauncher launcher;
  ModuleFtpClient ftp(PELODEK_BINARY_DIR "/pelodek-upload.so", options);
  App app{Services{mainWindow, store, clipboard, printer, launcher, ftp}, PELODEK_BINARY_DIR};
  LogicCommands commands{app};
  mainWindow.attach(app, commands);
  mainWindow.show();
  app.settings.ftpServer = u"127.0.0.1";
  app.settings.ftpUser = u"anonymous";
  app.settings.ftpPassword = u"guest@";
  app.settings.passwordLoaded = true;
  // Relative to the anonymous user's home, which is the folder handed to the script: the page has
  // to arrive as www/index.html under root.
  app.settings.ftpRemoteDir = u"www";

  TempFolder local;
  const std::string saved = "<p>ok</p>";  // one byte a second: about nine seconds
  TempFolder::writeBytes(local / "index.html", saved);
  const int32_t n = app.documents.reserveNumber();
  auto& pad = static_cast<frmPad&>(mainWindow.loadPad(n));
  app.documents.attach(n, pad);
  app.documents.setFile(*app.documents.record(n), local / "index.html");
  pad.show();
  // Typed keys go to whatever holds the X focus. The loop gives up quietly after about three
  // seconds, hence the assertion behind it.
  for (int i = 0; i < 300 && !pad.editor().hasFocus(); ++i) QTest::qWait(10);
  ASSERT_TRUE(pad.editor().hasFocus());

  putFil(app, local.title("index.html"));
  // putFil has to come back while the transfer is still under way; otherwise there would be
  // nothing to type against.
  ASSERT_TRUE(app.uploadRunning);
  EXPECT_TRUE(mainWindow.uploadProgress()->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  pressKeys(QStringLiteral("space"));
  // 24 characters at 60 ms take about 1.4 seconds, far less than the nine seconds of the upload,
  // so the typing fits inside it.
  runTool(QStringLiteral("xdotool"), {"type", "--delay", "60", "typing while it goes up."});
  waitUntil([&] { return pad.txtPad().Text() == u" typing while it goes up."; });
  EXPECT_TRUE(app.uploadRunning) << "the upload ended while the user typed";
  EXPECT_EQ(pad.txtPad().Text(), u" typing while it goes up.");

  // The end message is modal: it is read and closed from inside its own event loop.
  QString message;
  whenModal<QMessageBox>([&message](QMessageBox& box) {
    message = box.text();
    box.accept();
  });
  // The flag and the message may change in either order, so both are awaited, for about 30 seconds
  // at most.
  for (int i = 0; i < 3000 && (app.uploadRunning || message.isEmpty()); ++i) QTest::qWait(10);
  EXPECT_FALSE(app.uploadRunning);
  EXPECT_EQ(message, QStringLiteral("index.htmlのFTPが終了しました。"));
  // The server holds the nine bytes from the disk and none of the sentence typed into the pad,
  // which was never saved.
  EXPECT_EQ(TempFolder::readBytes(root / "www/index.html"), saved);
  EXPECT_FALSE(mainWindow.uploadProgress()->isVisible());
  // The script serves forever, so it is killed, then waited for before its QProcess is destroyed.
  server.kill();
  server.waitForFinished(5000);
}
