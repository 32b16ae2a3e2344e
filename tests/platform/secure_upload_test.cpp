// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <pwd.h>

#include <QProcess>
#include <filesystem>

#include "net/ftp_upload.h"
#include "platform/module_ftp_client.h"
#include "support/fake_services.h"
#include "support/fake_ui.h"
#include "support/loopback_server.h"
#include "support/sshd_server.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::u16string>;

const fs::path kModule = PELODEK_BINARY_DIR "/pelodek-upload.so";
// Tests add a name or "v2" to this text, so that each upload can be told from the one before.
const std::string kPage(4000, 'n');

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

// Waits up to 30 seconds. A tool that cannot start yields an empty string rather than an error.
std::string toolOutput(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

// Files whose names start with the upload's scratch prefix.
int scratchFiles(const fs::path& folder) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    n += entry.path().filename().string().starts_with(".pelodek-");
  return n;
}

// One upload as the program runs it, with the user's answers scripted; the store lives across uploads.
struct Uploader {
  // What one upload learns about a host is kept here for the next, so tests can check that a
  // question is not asked twice.
  FakeSettingsStore store;
  FakeClipboard clipboard;
  FakePrinter printer;
  FakeLauncher launcher;
  FtpClientOptions options;

  // Builds a new UI, client and app for each call, so only the store and the options carry over.
  // The texts returned include questions as well as the final result: a cancelled question gives
  // two.
  Texts upload(const Settings& account, const std::u16string& path, std::deque<MsgResult> answers = {}) {
    FakeUi ui;
    ui.answers = std::move(answers);
    ModuleFtpClient ftp(kModule, options);
    App app{Services{ui, store, clipboard, printer, launcher, ftp}};
    app.settings = account;
    putFil(app, path);
    return ui.messageTexts();
  }
  // A host without an entry reads as empty text, which the tests take to mean that nothing was
  // stored.
  std::u16string note(const std::u16string& host) {
    const auto it = store.values.find({u"ServerTrust", host});
    return it == store.values.end() ? u"" : it->second;
  }
};

Settings account(const std::u16string& server, const std::u16string& user, const std::u16string& password,
                 const std::u16string& folder) {
  Settings s;
  s.ftpServer = server;
  s.ftpUser = user;
  s.ftpPassword = password;
  // The password is set right here, so it is marked as already loaded.
  s.passwordLoaded = true;
  s.ftpRemoteDir = folder;
  return s;
}

// pyftpdlib as it comes, announcing UTF8; anonymous may write into root.
constexpr char kPlainServer[] = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
authorizer = DummyAuthorizer()
authorizer.add_anonymous(sys.argv[1], perm="elradfmwMT")
FTPHandler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.address[1], flush=True)
server.serve_forever()
)";

}  // namespace

class PlainFtpServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The remote folder has to exist before the upload; the tests name it in the account as
    // "www/日本".
    fs::create_directories(folder / "root/www/日本");
    TempFolder::writeBytes(folder / "server.py", kPlainServer);
    server = std::make_unique<ServerProcess>(QStringLiteral("/usr/bin/python3"),
                                             QStringList{"-W", "ignore", q(folder / "server.py"), q(folder / "root")});
    // The script binds port 0 and prints the port the system picked, so parallel runs do not
    // collide.
    port = server->readPort();
    ASSERT_GT(port, 0);
    // An account address without a port means port 21, which an ordinary user cannot listen on.
    // This option sends such uploads to the test's server instead.
    uploader.options.portFor21 = port;
  }
  TempFolder folder;
  TempFolder local;
  std::unique_ptr<ServerProcess> server;
  int port = 0;
  Uploader uploader;
};

// Names code page 932 cannot hold: the local file opens by its own name, the server gets it in UTF-8.
TEST_F(PlainFtpServer, NamesArriveInUtf8AndReplaceThePageWhole) {
  const Settings a = account(u"127.0.0.1", u"anonymous", u"guest@", u"www/日本");
  // Only café.html is there beforehand, so the loop covers both a new file and the replacing of an
  // old one.
  TempFolder::writeBytes(folder / "root/www/日本/café.html", "old page");
  for (const std::string name : {"日記〜1.html", "café.html"}) {
    SCOPED_TRACE(name);
    TempFolder::writeBytes(local / name, kPage + name);
    // Comparing the whole list also proves that no question was asked: the single message says
    // that the transfer has finished.
    EXPECT_EQ(uploader.upload(a, local.title(name)), Texts{fromUtf8(name) + u"のFTPが終了しました。"});
    EXPECT_EQ(TempFolder::readBytes(folder / "root/www/日本" / name), kPage + name);
  }
  EXPECT_EQ(scratchFiles(folder / "root/www/日本"), 0);
  // An ftp:// address with its port is the same plain FTP.
  const Settings url = account(u"ftp://127.0.0.1:" + toDecimal(port), u"anonymous", u"guest@", u"www/日本");
  EXPECT_EQ(uploader.upload(url, local.title("café.html")), Texts{u"café.htmlのFTPが終了しました。"});
  // The host took no TLS: nothing to require next time.
  EXPECT_EQ(uploader.note(u"127.0.0.1"), u"");
}

TEST_F(PlainFtpServer, FtpsRefusesAServerWithoutTls) {
  TempFolder::writeBytes(local / "a.html", kPage);
  const Settings a = account(u"ftps://127.0.0.1:" + toDecimal(port), u"anonymous", u"guest@", u"www");
  EXPECT_EQ(uploader.upload(a, local.title("a.html")), Texts{u"FTP接続に失敗しました。(Error =64)"});
  EXPECT_FALSE(fs::exists(folder / "root/www/a.html"));
}

// vsftpd with explicit TLS and a self-signed certificate; a second one on the same host has another.
class FtpsServer : public ::testing::Test {
 protected:
  // Runs once for the suite, as making keys and starting servers is slow. If a step fails, the
  // ports stay 0 and SetUp() stops each test.
  static void SetUpTestSuite() {
    dir_ = new TempFolder;
    fs::create_directories(dir_->path() / "root/www");
    // Both certificates carry the same subject and differ in their keys, so only the key or
    // fingerprint can tell the two servers apart.
    for (const char* name : {"a", "b"}) {
      ASSERT_TRUE(runTool(QStringLiteral("openssl"),
                          {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                           "-keyout", q(dir_->path() / (std::string(name) + ".key")), "-out",
                           q(dir_->path() / (std::string(name) + ".pem")), "-days", "2", "-subj", "/CN=localhost"}));
    }
    // Both servers serve the same root, so page() is the file to check whichever one was used.
    portA_ = startVsftpd("a", serverA_);
    portB_ = startVsftpd("b", serverB_);
  }
  static void TearDownTestSuite() {
    // The servers go first, since their settings, certificates and root lie in the folder.
    delete serverA_;
    delete serverB_;
    delete dir_;
  }
  // Returns the port once the server answers there, or 0 if it does not. The process is handed out
  // through the reference in both cases, so that the teardown can delete it.
  static int startVsftpd(const std::string& cert, ServerProcess*& server) {
    // The port goes into the configuration, so it has to be chosen before the server starts.
    const int port = freeLoopbackPort();
    const fs::path conf = dir_->path() / (cert + ".conf");
    // background=NO keeps the server as the child process that is started and ended here, and
    // run_as_launching_user lets it run without root. The two force_ settings are NO, so the
    // server would accept plain logins and data too: insisting on TLS is left to the client.
    TempFolder::writeBytes(conf, "listen=YES\nlisten_address=127.0.0.1\nlisten_port=" + std::to_string(port) +
                                     "\nbackground=NO\nrun_as_launching_user=YES\nanonymous_enable=YES\n"
                                     "local_enable=NO\nwrite_enable=YES\nanon_upload_enable=YES\n"
                                     "anon_other_write_enable=YES\nno_anon_password=YES\nanon_root=" +
                                     (dir_->path() / "root").string() +
                                     "\nseccomp_sandbox=NO\nssl_enable=YES\nallow_anon_ssl=YES\n"
                                     "force_anon_logins_ssl=NO\nforce_anon_data_ssl=NO\nssl_ciphers=HIGH\n"
                                     "rsa_cert_file=" +
                                     (dir_->path() / (cert + ".pem")).string() +
                                     "\nrsa_private_key_file=" + (dir_->path() / (cert + ".key")).string() + "\n");
    server = new ServerProcess(QStringLiteral("/usr/sbin/vsftpd"), {q(conf)});
    return server->waitForPort(port) ? port : 0;
  }
  static std::string fingerprint(const std::string& cert) {
    // "sha256 Fingerprint=AB:CD:..."
    const std::string text = toolOutput(QStringLiteral("openssl"), {"x509", "-noout", "-fingerprint", "-sha256", "-in",
                                                                    q(dir_->path() / (cert + ".pem"))});
    // A SHA-256 fingerprint is 32 bytes in hex with colons between them: 32 * 2 + 31 = 95
    // characters. That cuts off the line end after it.
    return text.substr(text.find('=') + 1, 95);
  }
  void SetUp() override {
    ASSERT_GT(portA_, 0);
    ASSERT_GT(portB_, 0);
    TempFolder::writeBytes(local / "index.html", kPage);
  }
  Texts uploadTo(int port, std::deque<MsgResult> answers = {}) {
    uploader.options.portFor21 = port;
    return uploader.upload(account(u"127.0.0.1", u"anonymous", u"guest@", u"www"), local.title("index.html"),
                           std::move(answers));
  }
  static fs::path page() { return dir_->path() / "root/www/index.html"; }

  static inline TempFolder* dir_ = nullptr;
  static inline ServerProcess* serverA_ = nullptr;
  static inline ServerProcess* serverB_ = nullptr;
  static inline int portA_ = 0;
  static inline int portB_ = 0;
  // New for each test, unlike the servers, so each test starts with an empty store and no pinned
  // host.
  TempFolder local;
  Uploader uploader;
};

TEST_F(FtpsServer, ASelfSignedCertificateIsShownPinnedAndThenRequired) {
  // Cancel: the account is never sent, nothing is stored.
  fs::remove(page());
  // The first message is the question and must show the fingerprint for the user to compare; the
  // second reports the failed connection.
  Texts messages = uploadTo(portA_, {MsgResult::Cancel});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find(fromUtf8(fingerprint("a"))), std::u16string::npos) << toUtf8(messages[0]);
  EXPECT_EQ(messages[1], u"FTP接続に失敗しました。(Error =60)");
  EXPECT_FALSE(fs::exists(page()));
  // With nothing stored, the next upload has to ask again, and the next step relies on that.
  EXPECT_EQ(uploader.note(u"127.0.0.1"), u"");

  // OK pins it; the next upload asks nothing.
  messages = uploadTo(portA_, {MsgResult::Ok});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], u"index.htmlのFTPが終了しました。");
  // The pin is kept under the host's name without a port.
  EXPECT_TRUE(uploader.note(u"127.0.0.1").starts_with(u"sha256//"));
  EXPECT_EQ(TempFolder::readBytes(page()), kPage);
  TempFolder::writeBytes(local / "index.html", kPage + "v2");
  // No answer is scripted, and exactly one message comes back, so the pinned certificate was
  // accepted without a question.
  EXPECT_EQ(uploadTo(portA_), Texts{u"index.htmlのFTPが終了しました。"});
  EXPECT_EQ(TempFolder::readBytes(page()), kPage + "v2");

  // Another certificate on the same host is refused, and so is the same host without TLS.
  TempFolder::writeBytes(local / "index.html", "must not arrive");
  // The local file was changed first, so a wrongly accepted upload would show in the page, which
  // must still end in "v2" at the end of this test.
  messages = uploadTo(portB_);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find(fromUtf8(fingerprint("b"))), std::u16string::npos) << toUtf8(messages[0]);
  EXPECT_EQ(messages[1], u"FTP接続に失敗しました。(Error =90)");

  TempFolder plainRoot;
  TempFolder::writeBytes(plainRoot / "server.py", kPlainServer);
  ServerProcess plain(QStringLiteral("/usr/bin/python3"),
                      {"-W", "ignore", q(plainRoot / "server.py"), q(plainRoot.path())});
  const int plainPort = plain.readPort();
  // The same host again, now without TLS. An unpinned host may be used plainly, as the tests of
  // the plain server show, but the pin makes TLS a condition.
  messages = uploadTo(plainPort);
  ASSERT_EQ(messages.size(), 2u);
  // The word means "encryption": the message must say what is lacking.
  EXPECT_NE(messages[0].find(u"暗号化"), std::u16string::npos);
  EXPECT_EQ(messages[1], u"FTP接続に失敗しました。(Error =64)");
  EXPECT_FALSE(fs::exists(plainRoot / "index.html"));
  EXPECT_EQ(TempFolder::readBytes(page()), kPage + "v2");
  EXPECT_EQ(scratchFiles(dir_->path() / "root/www"), 0);
}

// OpenSSH's sshd with its own host key, logging the test's user in with a key of the test's own.
class SftpServer : public ::testing::Test {
 protected:
  // One sshd serves the whole suite, so its root keeps files from test to test.
  static void SetUpTestSuite() { sshd_ = new SshdServer("ed25519"); }
  static void TearDownTestSuite() { delete sshd_; }
  void SetUp() override {
    ASSERT_GT(sshd_->port(), 0) << "sshd did not start";
    // The key goes into the test's own folder, and sshFolder points the client there, so the real
    // user's keys and known hosts stay out of it.
    sshd_->giveClientKey(ssh);
    uploader.options.sshFolder = ssh.string();
    TempFolder::writeBytes(local / "index.html", kPage);
    // Put back for each test, because the root is shared and an earlier test may have replaced the
    // page.
    TempFolder::writeBytes(page(), "old page");
  }
  static std::string knownLine(const char* key) { return sshd_->knownLine(key); }
  static std::string fingerprint(const char* key) { return sshd_->fingerprint(key); }
  Texts upload(std::deque<MsgResult> answers = {}) {
    // The server logs in the user who runs the test. The password is empty, so the key has to do.
    const std::u16string user = fromUtf8(::getpwuid(::getuid())->pw_name);
    return uploader.upload(
        account(u"sftp://127.0.0.1:" + toDecimal(sshd_->port()), user, u"", fromUtf8(sshd_->root().string())),
        local.title("index.html"), std::move(answers));
  }
  static fs::path page() { return sshd_->root() / "index.html"; }
  fs::path knownHosts() const { return ssh / "known_hosts"; }

  static inline SshdServer* sshd_ = nullptr;
  TempFolder home;
  TempFolder local;
  // Must stay below home, whose path its initialiser uses.
  fs::path ssh = home.path() / ".ssh";
  Uploader uploader;
};

TEST_F(SftpServer, AKnownHostKeyUploadsAndReplacesThePageWhole) {
  TempFolder::writeBytes(knownHosts(), knownLine("host"));
  // No answer is scripted and only the final message comes, so a key already listed in known_hosts
  // raises no question.
  EXPECT_EQ(upload(), Texts{u"index.htmlのFTPが終了しました。"});
  EXPECT_EQ(TempFolder::readBytes(page()), kPage);
  EXPECT_EQ(scratchFiles(sshd_->root()), 0);
}

TEST_F(SftpServer, AnUnknownKeyIsShownAndAddedOnlyWhenAccepted) {
  Texts messages = upload({MsgResult::Cancel});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find(fromUtf8(fingerprint("host"))), std::u16string::npos) << toUtf8(messages[0]);
  // Only the start of the text is checked; the number that follows is left open here.
  EXPECT_TRUE(messages[1].starts_with(u"FTP接続に失敗しました。(Error =")) << toUtf8(messages[1]);
  EXPECT_EQ(TempFolder::readBytes(page()), "old page");
  EXPECT_EQ(TempFolder::readBytes(knownHosts()), "");

  messages = upload({MsgResult::Ok});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], u"index.htmlのFTPが終了しました。");
  // Accepting writes exactly the line for the server's key, the same one the test above puts there
  // by hand.
  EXPECT_EQ(TempFolder::readBytes(knownHosts()), knownLine("host"));
  // Asks nothing this time, since the line added before is found.
  EXPECT_EQ(upload(), Texts{u"index.htmlのFTPが終了しました。"});
  EXPECT_EQ(TempFolder::readBytes(page()), kPage);
}

TEST_F(SftpServer, AChangedKeyIsRefused) {
  // A key that is not the server's is listed for this host, as if the server had changed its key.
  TempFolder::writeBytes(knownHosts(), knownLine("other"));
  // An OK is ready on purpose: even a user who agrees to everything must not get past a changed
  // key.
  const Texts messages = upload({MsgResult::Ok});
  ASSERT_EQ(messages.size(), 2u);
  // The text means "differs". The message must also show the fingerprint of the key the server
  // really offered.
  EXPECT_NE(messages[0].find(u"違います"), std::u16string::npos) << toUtf8(messages[0]);
  EXPECT_NE(messages[0].find(fromUtf8(fingerprint("host"))), std::u16string::npos);
  EXPECT_TRUE(messages[1].starts_with(u"FTP接続に失敗しました。(Error =")) << toUtf8(messages[1]);
  EXPECT_EQ(TempFolder::readBytes(page()), "old page");
  // The old line stays as it was, neither replaced nor joined by the new key.
  EXPECT_EQ(TempFolder::readBytes(knownHosts()), knownLine("other"));
}
