#include <gtest/gtest.h>

#include <new>

#include "commands/tool_buttons.h"
#include "core/failure.h"
#include "net/ftp_upload.h"
#include "net/upload_session.h"
#include "support/test_app.h"

namespace {

using Texts = std::vector<std::u16string>;
using Calls = std::vector<std::string>;

void configure(TestApp& t) {
  Settings& s = t.app.settings;
  s.ftpServer = u"ftp.example.com";
  s.ftpUser = u"hanako";
  s.ftpPassword = u"pa ss";
  s.passwordLoaded = true;
  s.ftpRemoteDir = u"/www";
}

void expectPointerRestored(const TestApp& t) {
  ASSERT_EQ(t.ui.busyChanges.size(), 2u);
  EXPECT_TRUE(t.ui.busyChanges[0].busy);
  EXPECT_FALSE(t.ui.busyChanges[1].busy);
  for (const auto& b : t.ui.busyChanges) EXPECT_EQ(b.scope, BusyScope::MainWindow);
}

struct FtpUpload : ::testing::Test {
  TestApp t;
  void SetUp() override { configure(t); }
};

const std::string kConnect = "connect ftp.example.com:21 hanako pa ss";

}  // namespace

TEST_F(FtpUpload, StoresTheFileUnderItsOwnNameAndClosesConnectionFirst) {
  putFil(t.app, u"/site/index.html");
  EXPECT_EQ(t.ftp.calls,
            (Calls{"open", kConnect, "cd /www", "put /site/index.html index.html 2", "close 2", "close 1"}));
  EXPECT_EQ(t.ui.messageTexts(), Texts{u"index.htmlのFTPが終了しました。"});
  EXPECT_EQ(t.ui.messages[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(t.ui.messages[0].caption, u"Pelodek");
  expectPointerRestored(t);
}

// The client picks the code page the server reads; the local name stays the file system's own.
TEST_F(FtpUpload, EveryTextGoesToTheClientInUtf8) {
  t.app.settings.ftpUser = u"花子";
  t.app.settings.ftpPassword = u"秘密";
  t.app.settings.ftpRemoteDir = u"転送 先";
  putFil(t.app, u"/home/u/日記〜1 café.html");
  EXPECT_EQ(t.ftp.calls, (Calls{"open", "connect ftp.example.com:21 花子 秘密", "cd 転送 先",
                                "put /home/u/日記〜1 café.html 日記〜1 café.html 2", "close 2", "close 1"}));
  EXPECT_EQ(t.ui.messageTexts(), Texts{u"日記〜1 café.htmlのFTPが終了しました。"});
}

TEST_F(FtpUpload, TheStepsRunInTheBackgroundWithTheirOwnSession) {
  putFil(t.app, u"/site/index.html");
  EXPECT_EQ(t.ui.progressCaptions, Texts{u"FTP"});
  ASSERT_NE(t.ftp.session, nullptr);
}

// What the client remembers goes to the settings; its questions are OK/Cancel boxes whose answer it gets.
TEST(UploadSession, RemembersPerHostAndAsksTheUser) {
  TestApp t;
  InteractiveUploadSession session(t.app);
  EXPECT_EQ(session.remembered("ftp.example.com"), "");
  session.remember("ftp.example.com", "sha256//pin=");
  EXPECT_EQ(session.remembered("ftp.example.com"), "sha256//pin=");
  EXPECT_EQ(t.store.values.at({u"ServerTrust", u"ftp.example.com"}), u"sha256//pin=");
  EXPECT_EQ(session.remembered("other.example.com"), "");

  t.ui.answers = {MsgResult::Cancel, MsgResult::Ok, MsgResult::Ok, MsgResult::Cancel};
  EXPECT_FALSE(session.trustCertificate("ftp.example.com", "AB:CD"));
  EXPECT_TRUE(session.trustCertificate("ftp.example.com", "AB:CD"));
  EXPECT_TRUE(session.trustHostKey("sftp.example.com:22", "SHA256:xyz"));
  EXPECT_FALSE(session.trustHostKey("sftp.example.com:22", "SHA256:xyz"));
  session.certificateChanged("ftp.example.com", "sha256//old=", "EF:01", "sha256//new=");
  session.hostKeyChanged("sftp.example.com:22", "ssh-ed25519 SHA256:old", "ssh-rsa SHA256:new");
  session.encryptionRefused("ftp.example.com");
  ASSERT_EQ(t.ui.messages.size(), 7u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(t.ui.messages[i].buttons, MsgButtons::OkCancel);
  for (size_t i = 4; i < 7; ++i) EXPECT_EQ(t.ui.messages[i].buttons, MsgButtons::Ok);
  EXPECT_NE(t.ui.messages[0].text.find(u"ftp.example.com"), std::u16string::npos);
  EXPECT_NE(t.ui.messages[0].text.find(u"AB:CD"), std::u16string::npos);
  EXPECT_NE(t.ui.messages[2].text.find(u"SHA256:xyz"), std::u16string::npos);
  // A changed key or certificate shows both, the known one and the offered one.
  for (const auto& [i, known, offered] :
       {std::tuple{4, u"sha256//old=", u"EF:01"}, std::tuple{5, u"ssh-ed25519 SHA256:old", u"ssh-rsa SHA256:new"}}) {
    EXPECT_NE(t.ui.messages[i].text.find(known), std::u16string::npos) << i;
    EXPECT_NE(t.ui.messages[i].text.find(offered), std::u16string::npos) << i;
  }
  EXPECT_NE(t.ui.messages[4].text.find(u"sha256//new="), std::u16string::npos);
}

TEST_F(FtpUpload, AnUnusableServerOpensNothing) {
  for (const std::u16string& server : Texts{u"", u" ", u"\tftp.example.com", std::u16string(1, u'\0')}) {
    TestApp fresh;
    fresh.app.settings.ftpServer = server;
    putFil(fresh.app, u"/site/index.html");
    EXPECT_EQ(fresh.ui.messageTexts(), Texts{u"ｻｰﾊﾞが指定されていません"});
    EXPECT_TRUE(fresh.ftp.calls.empty());
    EXPECT_TRUE(fresh.ui.busyChanges.empty());
  }
}

TEST_F(FtpUpload, AnUnusableRemoteFolderMeansTheLoginFolder) {
  for (const std::u16string& dir : Texts{u"", u" ", u"\t/www"}) {
    TestApp fresh;
    fresh.app.settings.ftpServer = u"ftp.example.com";
    fresh.app.settings.ftpRemoteDir = dir;
    putFil(fresh.app, u"/site/a.html");
    EXPECT_EQ(fresh.ftp.calls,
              (Calls{"open", "connect ftp.example.com:21  ", "put /site/a.html a.html 2", "close 2", "close 1"}));
  }
}

TEST_F(FtpUpload, EachFailedStepShowsItsMessageAndCleansUp) {
  const struct {
    const char* name;
    void (*arrange)(FakeFtpClient&);
    Texts messages;
    Calls calls;
  } cases[] = {
      {"open",
       [](FakeFtpClient& f) {
         f.internetHandle = 0;
         f.error = 12029;
       },
       {u"ｲﾝﾀｰﾈｯﾄが開けません。(Error = 12029)"},
       {"open"}},
      {"connect",
       [](FakeFtpClient& f) {
         f.connectionHandle = 0;
         f.error = -67;
       },
       {u"FTP接続に失敗しました。(Error =-67)"},
       {"open", kConnect, "close 1"}},
      {"folder",
       [](FakeFtpClient& f) {
         f.directoryOk = false;
         f.error = 9;
       },
       {u"ﾘﾓｰﾄﾃﾞｨﾚｸﾄﾘを変更できません。"},
       {"open", kConnect, "cd /www", "close 2", "close 1"}},
      {"put",
       [](FakeFtpClient& f) {
         f.putOk = false;
         f.error = 25;
       },
       {u"Putに失敗しました。"},
       {"open", kConnect, "cd /www", "put /s/i.html i.html 2", "close 2", "close 1"}},
      {"disconnect",
       [](FakeFtpClient& f) {
         f.closeConnectionOk = false;
         f.error = 7;
       },
       {u"i.htmlのFTPが終了しました。", u"FTP切断に失敗しました。(Error = 7)"},
       {"open", kConnect, "cd /www", "put /s/i.html i.html 2", "close 2", "close 1"}},
      {"close",
       [](FakeFtpClient& f) {
         f.closeInternetOk = false;
         f.error = 6;
       },
       {u"i.htmlのFTPが終了しました。", u"ｲﾝﾀｰﾈｯﾄを閉じれません。(Error = 6)"},
       {"open", kConnect, "cd /www", "put /s/i.html i.html 2", "close 2", "close 1"}},
      {"both closes",
       [](FakeFtpClient& f) {
         f.closeConnectionOk = f.closeInternetOk = false;
         f.error = 5;
       },
       {u"i.htmlのFTPが終了しました。", u"FTP切断に失敗しました。(Error = 5)", u"ｲﾝﾀｰﾈｯﾄを閉じれません。(Error = 5)"},
       {"open", kConnect, "cd /www", "put /s/i.html i.html 2", "close 2", "close 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestApp u;
    configure(u);
    c.arrange(u.ftp);
    putFil(u.app, u"/s/i.html");
    EXPECT_EQ(u.ui.messageTexts(), c.messages);
    EXPECT_EQ(u.ftp.calls, c.calls);
    expectPointerRestored(u);
  }
}

namespace {

// Fails from inside the client in ways no server produces.
struct ThrowingFtpClient : FakeFtpClient {
  enum class Where { directory, put, closeConnection } where = Where::put;
  bool FtpSetCurrentDirectory(Handle h, const std::string& d) override {
    FakeFtpClient::FtpSetCurrentDirectory(h, d);
    if (where == Where::directory) throw Failure(u"オーバーフローしました。");
    return true;
  }
  bool FtpPutFile(Handle h, const std::string& l, const std::string& r, int f) override {
    FakeFtpClient::FtpPutFile(h, l, r, f);
    if (where == Where::put) throw std::bad_alloc();
    return true;
  }
  bool InternetCloseHandle(Handle h) override {
    FakeFtpClient::InternetCloseHandle(h);
    if (where == Where::closeConnection && h == connectionHandle) throw std::runtime_error("boom");
    return true;
  }
};

}  // namespace

TEST_F(FtpUpload, AnUnexpectedFailureIsReportedThenTheCleanUpStillRuns) {
  const struct {
    ThrowingFtpClient::Where where;
    Texts messages;
  } cases[] = {
      {ThrowingFtpClient::Where::directory, {u"オーバーフローしました。(in putFil)"}},
      {ThrowingFtpClient::Where::put, {u"メモリが不足しています。(in putFil)"}},
      {ThrowingFtpClient::Where::closeConnection,
       {u"i.htmlのFTPが終了しました。", u"予期しないエラーが発生しました。(in putFil)"}},
  };
  for (const auto& c : cases) {
    TestApp fresh;
    ThrowingFtpClient ftp;
    ftp.where = c.where;
    App app{Services{fresh.ui, fresh.store, fresh.clipboard, fresh.printer, fresh.launcher, ftp}};
    app.settings.ftpServer = u"ftp.example.com";
    app.settings.ftpRemoteDir = u"/www";
    putFil(app, u"/s/i.html");
    EXPECT_EQ(fresh.ui.messageTexts(), c.messages);
    ASSERT_GE(ftp.calls.size(), 2u);
    EXPECT_EQ(ftp.calls[ftp.calls.size() - 2], "close 2");
    EXPECT_EQ(ftp.calls.back(), "close 1");
    ASSERT_EQ(fresh.ui.busyChanges.size(), 2u);
    EXPECT_FALSE(fresh.ui.busyChanges.back().busy);
  }
}

TEST_F(FtpUpload, TheFtpButtonAsksThenSavesThenUploadsTheTitle) {
  t.openPad(u"<HTML>");
  t.ui.answers = {MsgResult::Cancel};
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::Ftp);
  EXPECT_EQ(t.ui.messageTexts(), Texts{u"ｱｸﾃｨﾌﾞな文書を保存後、FTPを行います。"});
  EXPECT_EQ(t.ui.messages[0].buttons, MsgButtons::OkCancel);
  EXPECT_TRUE(t.ftp.calls.empty());
  EXPECT_TRUE(t.commonDialog.shown.empty());

  // OK, then Cancel in the save dialog: the untitled document's title is tried as the path.
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::Ftp);
  ASSERT_EQ(t.ftp.calls.size(), 6u);
  EXPECT_EQ(t.ftp.calls[3], "put 無題_1 無題_1 2");
}

// Uploads run in the background one at a time: while one is on its way, the FTP button asks nothing and
// saves nothing, and a second putFil sends nothing; both say why. Once it has ended, the next one runs.
TEST_F(FtpUpload, ASecondUploadWhileOneRunsIsRefusedWithAMessage) {
  FakePad& pad = t.openPad(u"text");
  t.setFile(pad, u"/site/index.html");
  t.app.uploadRunning = true;
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::Ftp);
  putFil(t.app, u"/site/index.html");
  const std::u16string refused = u"FTPの転送中です。転送が終わってから、もう一度実行してください。";
  EXPECT_EQ(t.ui.messageTexts(), (Texts{refused, refused}));
  EXPECT_TRUE(t.ftp.calls.empty());
  EXPECT_TRUE(t.ui.busyChanges.empty());
  EXPECT_TRUE(t.ui.progressCaptions.empty());

  t.app.uploadRunning = false;
  putFil(t.app, u"/site/index.html");
  EXPECT_EQ(t.ui.messageTexts().back(), u"index.htmlのFTPが終了しました。");
  EXPECT_FALSE(t.app.uploadRunning);
  expectPointerRestored(t);
}
