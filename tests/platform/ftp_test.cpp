// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "commands/tool_buttons.h"
#include "core/code_page.h"
#include "core/utf.h"
#include "net/ftp_upload.h"
#include "platform/module_ftp_client.h"
#include "platform/qt_text.h"
#include "support/fake_services.h"
#include "support/fake_ui.h"
#include "support/loopback_server.h"

namespace {

// The upload module is loaded from the build folder at run time and is not linked into this test
// program.
const std::filesystem::path kModule = PELODEK_BINARY_DIR "/pelodek-upload.so";

// The client's options with the test server's port standing in for 21.
FtpClientOptions onPort(int port) {
  FtpClientOptions options;
  options.portFor21 = port;
  return options;
}

// A real FTP server on a free loopback port, user "hanako" with password "s3cret" at root/. In "cp932" mode
// it decodes every command as code page 932 and announces no UTF8, so a name sent in that code page lands
// on disk under its Japanese name; in "utf8" mode it is pyftpdlib as it comes, which announces UTF8.
constexpr char kServer[] = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
authorizer = DummyAuthorizer()
authorizer.add_user("hanako", "s3cret", sys.argv[1], perm="elradfmwMT")
class Cp932Handler(FTPHandler):
    def decode(self, data):
        return data.decode("cp932", "strict")
    def ftp_FEAT(self, line):
        self.push("211-Features supported:\r\n SIZE\r\n")
        self.respond("211 End FEAT.")
Handler = Cp932Handler if sys.argv[2] == "cp932" else FTPHandler
Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
)";

// The marker keeps a file that cannot be opened apart from one that arrived empty.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// One server process serves the whole suite, while each test gets its own client, application and
// local folder. Files stored on the server stay for later tests, so a check that a file is absent
// needs a name that no test stores.
class FtpServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Keeps libcurl from sending loopback connections through a proxy set in the environment.
    qputenv("no_proxy", "127.0.0.1,localhost");
    dir_ = new QTemporaryDir;
    QDir(dir_->path()).mkpath(QStringLiteral("root/www/日本"));
    // Must exist before the tests run: the failure cases try to have it deleted, and its survival
    // proves something only if it was there.
    QFile keep(remote(QStringLiteral("www/keep.html")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    QFile script(dir_->filePath(QStringLiteral("server.py")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(kServer);
    script.close();
    server_ = new QProcess;
    // Passes on the server's error output, so a Python error such as a missing pyftpdlib can be
    // read in the test log.
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server goes with the test program, even when that one crashes.
    server_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    server_->start(QStringLiteral("/usr/bin/python3"),
                   {script.fileName(), dir_->filePath(QStringLiteral("root")), QStringLiteral("cp932")});
    ASSERT_TRUE(server_->waitForStarted(10000));
    while (!server_->canReadLine()) ASSERT_TRUE(server_->waitForReadyRead(10000)) << "the FTP server did not start";
    // The script binds to port 0 and prints the port the system chose, so this line also tells
    // that the server is listening. Text that is no number gives 0, which the next check rejects.
    port_ = server_->readLine().trimmed().toInt();
    ASSERT_GT(port_, 0);
  }
  static void TearDownTestSuite() {
    // The script serves for ever and has no way to end by itself, so it is killed; the wait
    // collects the process before the object goes.
    server_->kill();
    server_->waitForFinished(5000);
    delete server_;
    delete dir_;
  }

  void SetUp() override {
    // Connects the UI to the fake file dialogs, which answer Cancel in the save test below.
    ui.commonDialog = &commonDialog;
    Settings& s = app.settings;
    s.ftpServer = u"127.0.0.1";
    s.ftpUser = u"hanako";
    s.ftpPassword = u"s3cret";
    s.passwordLoaded = true;
    // Relative, so it is looked up below the login folder, which is root/ on disk.
    s.ftpRemoteDir = u"www";
  }

  // A local file with every byte value, under name in the test's local folder.
  std::u16string localFile(const QString& name, QByteArray* content = nullptr) {
    // Three runs of all 256 values and four bytes of line ends make 772 bytes. A transfer in text
    // mode would alter the lone CR and LF bytes, so comparing contents shows that it was binary.
    QByteArray bytes;
    for (int i = 0; i < 3; ++i)
      for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
    bytes.append("\r\n\n\r");
    const QString path = local.filePath(name);
    QFile f(path);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // one.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (content) *content = bytes;
    return toU16(path);
  }
  static QString remote(const QString& relative) { return dir_->filePath(QStringLiteral("root/") + relative); }

  // Static, because the suite set-up runs before any fixture object exists; inline allows the
  // definition inside the class.
  static inline QTemporaryDir* dir_ = nullptr;
  static inline QProcess* server_ = nullptr;
  static inline int port_ = 0;

  QTemporaryDir local;
  FakeUi ui;
  FakeSettingsStore store;
  FakeClipboard clipboard;
  FakePrinter printer;
  FakeLauncher launcher;
  FakeCommonDialog commonDialog;
  // Reads port_ when the fixture of a test is built, by which time the suite set-up has filled it
  // in. It stands before app, whose services refer to it.
  ModuleFtpClient ftp{kModule, onPort(port_)};
  App app{Services{ui, store, clipboard, printer, launcher, ftp}};
  TagLists tagLists;
};

using Texts = std::vector<std::u16string>;

}  // namespace

TEST_F(FtpServerTest, TheFileArrivesByteForByteUnderItsOwnName) {
  QByteArray content;
  const std::u16string path = localFile(QStringLiteral("index.html"), &content);
  putFil(app, path);
  EXPECT_EQ(ui.messageTexts(), Texts{u"index.htmlのFTPが終了しました。"});
  EXPECT_EQ(readAll(remote(QStringLiteral("www/index.html"))), content);
  ASSERT_EQ(ui.busyChanges.size(), 2u);
  EXPECT_EQ(ui.busyChanges[0].scope, BusyScope::MainWindow);

  // Again, into the login folder and with an absolute folder: the connection is a fresh one each time.
  app.settings.ftpRemoteDir = u" ";
  // The blank folder means the login folder, so this copy lands directly in root/.
  putFil(app, path);
  // The server counts an absolute path from the user's home, so this is root/www/日本 on disk and
  // not a folder of the machine.
  app.settings.ftpRemoteDir = u"/www/日本";
  putFil(app, path);
  EXPECT_EQ(readAll(remote(QStringLiteral("index.html"))), content);
  EXPECT_EQ(readAll(remote(QStringLiteral("www/日本/index.html"))), content);
}

// Both the folder and the file name hold Japanese text, and the server decodes strictly: a wrong
// encoding of either would fail or end under another name.
TEST_F(FtpServerTest, AJapaneseNameTravelsInCodePage932) {
  QByteArray content;
  const std::u16string path = localFile(QStringLiteral("日本語 ページ.html"), &content);
  app.settings.ftpRemoteDir = u"www/日本";
  putFil(app, path);
  EXPECT_EQ(ui.messageTexts(), Texts{u"日本語 ページ.htmlのFTPが終了しました。"});
  // The server decoded the name as code page 932; UTF-8 would have given other characters.
  EXPECT_EQ(readAll(remote(QStringLiteral("www/日本/日本語 ページ.html"))), content);
}

// Wrong input must be reported by the step it belongs to and leave the server's files alone. The
// numbers are libcurl's result codes.
TEST_F(FtpServerTest, FailuresShowTheMessageOfTheirStep) {
  const std::u16string path = localFile(QStringLiteral("page.html"));
  const std::u16string refused = u"FTP接続に失敗しました。(Error =" + toDecimal(7) + u")";  // could not connect
  const std::u16string denied = u"FTP接続に失敗しました。(Error =" + toDecimal(67) + u")";  // login denied
  const std::u16string badArgument = u"FTP接続に失敗しました。(Error =" + toDecimal(43) + u")";
  const struct {
    // Each row departs from a working setup in one point. The rows "with a command" put line
    // breaks in a field; sent on as they are, these would end the FTP command and let the DELE
    // after them run as another one.
    const char* name;
    std::u16string server, user, password, folder;
    int port;
    Texts messages;
  } cases[] = {
      {"wrong password", u"127.0.0.1", u"hanako", u"wrong", u"www", port_, {denied}},
      {"nothing listens", u"127.0.0.1", u"hanako", u"s3cret", u"www", freeLoopbackPort(), {refused}},
      {"no such folder", u"127.0.0.1", u"hanako", u"s3cret", u"nosuch", port_, {u"ﾘﾓｰﾄﾃﾞｨﾚｸﾄﾘを変更できません。"}},
      {"folder with a command",
       u"127.0.0.1",
       u"hanako",
       u"s3cret",
       u"www\r\nDELE keep.html",
       port_,
       {u"ﾘﾓｰﾄﾃﾞｨﾚｸﾄﾘを変更できません。"}},
      {"user with a command",
       u"127.0.0.1",
       u"hanako\r\nPASS s3cret\r\nDELE www/keep.html",
       u"x",
       u"www",
       port_,
       {badArgument}},
      {"password with a command", u"127.0.0.1", u"hanako", u"s3cret\nDELE www/keep.html", u"www", port_, {badArgument}},
      {"server with URL parts",
       u"hanako:s3cret@127.0.0.1",
       u"hanako",
       u"s3cret",
       u"www",
       port_,
       {u"FTP接続に失敗しました。(Error =3)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeUi u;
    // The port is fixed when a client is built, and one row needs a port where nothing listens, so
    // each row has its own client.
    ModuleFtpClient client{kModule, onPort(c.port)};
    App a{Services{u, store, clipboard, printer, launcher, client}};
    a.settings.ftpServer = c.server;
    a.settings.ftpUser = c.user;
    a.settings.ftpPassword = c.password;
    a.settings.passwordLoaded = true;
    a.settings.ftpRemoteDir = c.folder;
    putFil(a, path);
    EXPECT_EQ(u.messageTexts(), c.messages);
    ASSERT_EQ(u.busyChanges.size(), 2u);
    EXPECT_FALSE(u.busyChanges[1].busy);
  }
  // Had one of the DELE lines reached the server as a command, this file would be gone.
  EXPECT_TRUE(QFile::exists(remote(QStringLiteral("www/keep.html"))));
  // No failed row may leave a page behind, neither in the folder asked for nor in the login folder
  // as a fallback.
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("nosuch/page.html"))));
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("page.html"))));
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("www/page.html"))));
}

namespace {

// The real client, with what each upload came back with written down.
struct RecordingCurlClient : ModuleFtpClient {
  using ModuleFtpClient::ModuleFtpClient;
  std::vector<UploadResult> results;
  UploadResult upload(const UploadRequest& request, UploadSession& session) override {
    // Stores the result before handing it back, so a test can see the step and the error number
    // where the message shows no number.
    results.push_back(ModuleFtpClient::upload(request, session));
    return results.back();
  }
};

}  // namespace

TEST_F(FtpServerTest, AMissingFolderTransfersNothingAndFailsThatStep) {
  RecordingCurlClient client{kModule, onPort(port_)};
  App a{Services{ui, store, clipboard, printer, launcher, client}};
  // Takes over the login from the fixture, so the folder is the only thing that can fail.
  a.settings = app.settings;
  a.settings.ftpRemoteDir = u"/no/such/folder";
  putFil(a, localFile(QStringLiteral("x.html")));
  EXPECT_EQ(ui.messageTexts(), Texts{u"ﾘﾓｰﾄﾃﾞｨﾚｸﾄﾘを変更できません。"});
  ASSERT_EQ(client.results.size(), 1u);
  EXPECT_EQ(client.results[0].failedStep, UploadStep::Folder);
  EXPECT_NE(client.results[0].error, 0);
  // The file must not end up in the login folder when the change of folder fails.
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("x.html"))));
}

TEST_F(FtpServerTest, UnusableServerOpensNothing) {
  // Nothing listens on this port, so a connection tried by mistake could not store a file; the
  // empty result list below shows that the client is not even called.
  RecordingCurlClient client{kModule, onPort(freeLoopbackPort())};
  App a{Services{ui, store, clipboard, printer, launcher, client}};
  a.settings.ftpServer = u" ";
  putFil(a, localFile(QStringLiteral("x.html")));
  EXPECT_EQ(ui.messageTexts(), Texts{u"ｻｰﾊﾞが指定されていません"});
  EXPECT_TRUE(client.results.empty());
  EXPECT_TRUE(ui.busyChanges.empty());
}

TEST_F(FtpServerTest, AnUntitledDocumentWhoseSaveWasCancelledFailsToPut) {
  // Without TestApp the pad is set up by hand: the window is loaded, then attached under a number
  // reserved from the document list.
  PadWindow& pad = ui.loadPad(1);
  app.documents.attach(app.documents.reserveNumber(), pad);
  imgTol_Click(app, tagLists, ToolCommand::Ftp);  // OK in the question, Cancel in the save dialog
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages[0].text, u"ｱｸﾃｨﾌﾞな文書を保存後、FTPを行います。");
  // The title "無題_1" names no file on disk, so there is nothing to send and the store step fails.
  // The last message is checked because the save may add others in between.
  EXPECT_EQ(ui.messages.back().text, u"Putに失敗しました。");
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("www/無題_1"))));
}
