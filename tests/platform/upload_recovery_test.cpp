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
#include "support/pyftpd_server.h"
#include "support/sshd_server.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::u16string>;

const fs::path kModule = PELODEK_BINARY_DIR "/pelodek-upload.so";
const std::string kPage(65000, 'p');
// The bytes are q"uo te".html: quotes and a space inside one name, which must survive quoting in
// FTP and SFTP commands.
constexpr char kQuotedName[] = "q\"uo te\".html";

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order, so the names are sorted to make the comparisons
  // stable.
  std::sort(names.begin(), names.end());
  return names;
}

// Runs one upload through the real module with a new program around it; everything else is faked.
// putFil's outcome is judged by the messages shown, returned here in order, and by what the tests
// find on the server.
Texts upload(const Settings& account, const std::u16string& path, const FtpClientOptions& options) {
  FakeUi ui;
  FakeSettingsStore store;
  FakeClipboard clipboard;
  FakePrinter printer;
  FakeLauncher launcher;
  ModuleFtpClient ftp(kModule, options);
  App app{Services{ui, store, clipboard, printer, launcher, ftp}};
  app.settings = account;
  putFil(app, path);
  return ui.messageTexts();
}

Settings account(const std::u16string& server, const std::u16string& user, const std::u16string& folder) {
  Settings s;
  s.ftpServer = server;
  s.ftpUser = user;
  s.ftpPassword = u"";
  // The settings are filled in by hand, so the flag marks the empty password as already loaded.
  s.passwordLoaded = true;
  s.ftpRemoteDir = folder;
  return s;
}

}  // namespace

// Whatever ends an FTP upload once its temporary exists, the temporary goes and the old page stays.
TEST(UploadRecovery, AStalledOrCutFtpUploadLeavesNothingButTheOldPage) {
  for (const char* mode : {"stall", "cut"}) {
    SCOPED_TRACE(mode);
    // Both modes get their own server folder, so leftovers of the first cannot affect the second.
    TempFolder root;
    fs::create_directories(root / "www");
    TempFolder::writeBytes(root / "www/index.html", "old page");
    PyFtpServer server(root.path(), mode);
    FtpClientOptions options;
    options.portFor21 = server.port();
    // A port of 0 means that the server did not come up; stopping here keeps that apart from a
    // failed upload.
    ASSERT_GT(options.portFor21, 0);
    // A short limit keeps the test quick in the mode where the server stops answering.
    options.stallSeconds = 2;
    TempFolder local;
    TempFolder::writeBytes(local / "index.html", kPage);
    EXPECT_EQ(upload(account(u"127.0.0.1", u"anonymous", u"www"), local.title("index.html"), options),
              Texts{u"Putに失敗しました。"});
    EXPECT_TRUE(TempFolder::readBytes(root / "www/index.html") == "old page");
    // The exact list matters: a leftover temporary would appear as a second name.
    EXPECT_EQ(namesIn(root / "www"), std::vector<std::string>{"index.html"});
  }
}

// A temporary that cannot be removed is named in a message.
TEST(UploadRecovery, ATemporaryThatStaysIsNamed) {
  TempFolder root;
  fs::create_directories(root / "www");
  PyFtpServer server(root.path(), "vanish");
  FtpClientOptions options;
  options.portFor21 = server.port();
  ASSERT_GT(options.portFor21, 0);
  options.stallSeconds = 2;
  TempFolder local;
  TempFolder::writeBytes(local / "index.html", kPage);
  // The server goes away while the page is on its way: the clean-up finds no one to talk to.
  const Texts messages = upload(account(u"127.0.0.1", u"anonymous", u"www"), local.title("index.html"), options);
  // The first message tells of the file left behind, the second of the failed upload. The ASSERT
  // guards the indexing below.
  ASSERT_EQ(messages.size(), 2u);
  // No old page was put in this folder, so the single name left must be the temporary. Its name is
  // read from disk because the test does not know it beforehand.
  const std::vector<std::string> left = namesIn(root / "www");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NE(messages[0].find(fromUtf8(left[0])), std::u16string::npos) << toUtf8(messages[0]);
  EXPECT_EQ(messages[1], u"Putに失敗しました。");
}

TEST(UploadRecovery, AQuotedNameArrivesUnderItselfOverFtp) {
  TempFolder root;
  fs::create_directories(root / "www");
  PyFtpServer server(root.path(), "plain");
  FtpClientOptions options;
  options.portFor21 = server.port();
  TempFolder local;
  TempFolder::writeBytes(local / kQuotedName, kPage);
  EXPECT_EQ(upload(account(u"127.0.0.1", u"anonymous", u"www"), local.title(kQuotedName), options),
            Texts{fromUtf8(kQuotedName) + u"のFTPが終了しました。"});
  EXPECT_EQ(namesIn(root / "www"), std::vector<std::string>{kQuotedName});
  // Compared inside EXPECT_TRUE, so a mismatch does not print 65,000 bytes twice.
  EXPECT_TRUE(TempFolder::readBytes(root / "www" / kQuotedName) == kPage);
}

// OpenSSH's sshd with an ECDSA host key alone; its SFTP sessions start in root, the login folder.
class SftpLoginFolder : public ::testing::Test {
 protected:
  // One sshd serves all tests of this class, so files in its root outlast a test and the tests
  // must allow for them.
  static void SetUpTestSuite() { sshd_ = new SshdServer("ecdsa", true); }
  static void TearDownTestSuite() { delete sshd_; }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a live
    // server.
    ASSERT_GT(sshd_->port(), 0) << "sshd did not start";
    sshd_->giveClientKey(ssh);
    options.sshFolder = ssh.string();
  }
  static std::string knownLine(const char* key) { return sshd_->knownLine(key); }
  static std::string fingerprint(const char* key) { return sshd_->fingerprint(key); }
  // The caller must have written the page into local beforehand. The port travels inside the
  // server text, and the login name is that of the user running the tests.
  Texts uploadTo(const std::u16string& folder, const std::string& name) {
    return upload(
        account(u"sftp://127.0.0.1:" + toDecimal(sshd_->port()), fromUtf8(::getpwuid(::getuid())->pw_name), folder),
        local.title(name), options);
  }
  static fs::path root() { return sshd_->root(); }

  static inline SshdServer* sshd_ = nullptr;
  TempFolder home;
  TempFolder local;
  // Built from home, so home must stay declared above it.
  fs::path ssh = home.path() / ".ssh";
  FtpClientOptions options;
};

TEST_F(SftpLoginFolder, RelativeEmptyAndAbsoluteFoldersTakeThePageWhole) {
  TempFolder::writeBytes(ssh / "known_hosts", knownLine("host"));
  TempFolder absolute;
  // An empty folder and a single blank both mean the login folder; a relative one lies below it,
  // with or without a closing slash.
  const struct {
    std::u16string folder;
    fs::path where;
  } cases[] = {
      {u"www", root() / "www"},
      {u"", root()},
      {u" ", root()},
      {fromUtf8(absolute.path().string()), absolute.path()},
      {u"日本 語/", root() / "日本 語"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8(c.folder));
    fs::create_directories(c.where);
    // The last name starts with a hyphen, which a command could mistake for an option, and mixes
    // in a space and Japanese.
    for (const std::string& name : {std::string("index.html"), std::string(kQuotedName), std::string("-x 日記.html")}) {
      SCOPED_TRACE(name);
      TempFolder::writeBytes(c.where / name, "old page");
      // The name is appended to the content, so a page stored under the wrong name would be
      // noticed.
      TempFolder::writeBytes(local / name, kPage + name);
      EXPECT_EQ(uploadTo(c.folder, name), Texts{fromUtf8(name) + u"のFTPが終了しました。"});
      EXPECT_TRUE(TempFolder::readBytes(c.where / name) == kPage + name);
    }
    std::vector<std::string> names = namesIn(c.where);
    // The login folder also holds the folders made for other cases, so they are taken out before
    // the list is compared. What remains must be the three pages, without temporaries.
    std::erase_if(names, [](const std::string& n) { return n == "www" || n == "日本 語"; });
    EXPECT_EQ(names, (std::vector<std::string>{"-x 日記.html", "index.html", kQuotedName}));
  }
}

// known_hosts with the name as it stands and hashed, as ssh writes it by default on Debian.
TEST_F(SftpLoginFolder, AHostKeyOfAnotherTypeIsRefusedWithBothFingerprints) {
  TempFolder::writeBytes(root() / "index.html", "old page");
  TempFolder::writeBytes(local / "index.html", kPage);
  for (const bool hashed : {false, true}) {
    SCOPED_TRACE(hashed ? "hashed" : "plain");
    // Rewritten on each round, so the hashed round starts from the plain line again. The line
    // names this server but carries a key of another type than the one it presents.
    TempFolder::writeBytes(ssh / "known_hosts", knownLine("other"));
    if (hashed) {
      // ssh-keygen -H replaces the host names in the file by hashes, so the entry can no longer be
      // found by comparing text.
      ASSERT_TRUE(runTool(QStringLiteral("ssh-keygen"), {"-q", "-H", "-f", q(ssh / "known_hosts")}));
    }
    // Read after the hashing, so the final comparison detects changes made by the upload alone.
    const std::string known = TempFolder::readBytes(ssh / "known_hosts");
    EXPECT_EQ(known.starts_with("|1|"), hashed);
    const Texts messages = uploadTo(u"", "index.html");
    ASSERT_EQ(messages.size(), 2u);
    const std::u16string& why = messages[0];
    EXPECT_NE(why.find(u"鍵が変わりました"), std::u16string::npos) << toUtf8(why);
    // The stored ed25519 key and the ECDSA key offered by the server must both be named with type
    // and fingerprint, so the user can compare them.
    EXPECT_NE(why.find(u"ssh-ed25519 " + fromUtf8(fingerprint("other"))), std::u16string::npos) << toUtf8(why);
    EXPECT_NE(why.find(u"ecdsa-sha2-nistp256 " + fromUtf8(fingerprint("host"))), std::u16string::npos) << toUtf8(why);
    EXPECT_EQ(messages[1], u"FTP接続に失敗しました。(Error =60)");
    EXPECT_EQ(TempFolder::readBytes(root() / "index.html"), "old page");
    // The refused key must not have been added or swapped in, and the page on the server is still
    // the old one.
    EXPECT_EQ(TempFolder::readBytes(ssh / "known_hosts"), known);
  }
}
