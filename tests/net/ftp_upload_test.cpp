// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "commands/tool_buttons.h"
#include "core/failure.h"
#include "net/ftp_upload.h"
#include "net/upload_session.h"
#include "support/test_app.h"

namespace {

using Texts = std::vector<std::u16string>;
using Requests = std::vector<UploadRequest>;

// A complete setup that can upload. requestFor spells out the same values, so the two must change
// together.
void configure(TestApp& t) {
  Settings& s = t.app.settings;
  s.ftpServer = u"ftp.example.com";
  s.ftpUser = u"hanako";
  // The blank inside the password shows that it is passed on whole.
  s.ftpPassword = u"pa ss";
  // Marks the password in memory as already read, so that the value set above is the one in use.
  s.passwordLoaded = true;
  s.ftpRemoteDir = u"/www";
}

// Exactly one switch to busy and one back, both for the main window. The size is asserted first
// because the next lines index the list; a failed ASSERT leaves only this helper, not the calling
// test.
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

// The fields follow the order of UploadRequest: server, user, password, local file, remote folder,
// remote name.
UploadRequest requestFor(const std::string& local, const std::string& remote) {
  return {"ftp.example.com", "hanako", "pa ss", local, "/www", remote};
}

}  // namespace

TEST_F(FtpUpload, StoresTheFileUnderItsOwnName) {
  putFil(t.app, u"/site/index.html");
  EXPECT_EQ(t.ftp.requests, Requests{requestFor("/site/index.html", "index.html")});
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
  // The é has no place in code page 932, so the name would not survive an early conversion to it;
  // the request must still hold the full text.
  putFil(t.app, u"/home/u/日記〜1 café.html");
  EXPECT_EQ(
      t.ftp.requests,
      (Requests{{"ftp.example.com", "花子", "秘密", "/home/u/日記〜1 café.html", "転送 先", "日記〜1 café.html"}}));
  EXPECT_EQ(t.ui.messageTexts(), Texts{u"日記〜1 café.htmlのFTPが終了しました。"});
}

// The caption shows that the upload went through the UI's progress call, and the session pointer
// that the client was given someone to put its questions to.
TEST_F(FtpUpload, TheStepsRunInTheBackgroundWithTheirOwnSession) {
  putFil(t.app, u"/site/index.html");
  EXPECT_EQ(t.ui.progressCaptions, Texts{u"FTP"});
  ASSERT_NE(t.ftp.session, nullptr);
}

// What the client remembers goes to the settings; its questions are OK/Cancel boxes whose answer it gets.
TEST(UploadSession, RemembersPerHostAndAsksTheUser) {
  TestApp t;
  InteractiveUploadSession session(t.app);
  // A host nobody has stored gives an empty text and no failure, and it stays so for other hosts
  // after one is remembered.
  EXPECT_EQ(session.remembered("ftp.example.com"), "");
  session.remember("ftp.example.com", "sha256//pin=");
  EXPECT_EQ(session.remembered("ftp.example.com"), "sha256//pin=");
  EXPECT_EQ(t.store.values.at({u"ServerTrust", u"ftp.example.com"}), u"sha256//pin=");
  EXPECT_EQ(session.remembered("other.example.com"), "");

  // The four questions below use these answers in order. Only OK means trust; Cancel must come
  // back as false for certificates and host keys alike.
  t.ui.answers = {MsgResult::Cancel, MsgResult::Ok, MsgResult::Ok, MsgResult::Cancel};
  EXPECT_FALSE(session.trustCertificate("ftp.example.com", "AB:CD"));
  EXPECT_TRUE(session.trustCertificate("ftp.example.com", "AB:CD"));
  EXPECT_TRUE(session.trustHostKey("sftp.example.com:22", "SHA256:xyz"));
  EXPECT_FALSE(session.trustHostKey("sftp.example.com:22", "SHA256:xyz"));
  // These three only inform the user, so they consume no answer and carry a single OK button.
  session.certificateChanged("ftp.example.com", "sha256//old=", "EF:01", "sha256//new=");
  session.hostKeyChanged("sftp.example.com:22", "ssh-ed25519 SHA256:old", "ssh-rsa SHA256:new");
  session.encryptionRefused("ftp.example.com");
  // Four questions and three notices make seven messages; indices 0 to 3 are the questions, 4 to 6
  // the notices.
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
  // The changed certificate's notice also names the new pin, next to the old pin and the
  // fingerprint.
  EXPECT_NE(t.ui.messages[4].text.find(u"sha256//new="), std::u16string::npos);
}

TEST_F(FtpUpload, AnUnusableServerOpensNothing) {
  // A first character that is a blank or a control character makes the whole setting unusable,
  // even with a good name behind the tab. The NUL needs the counted constructor, since a plain
  // literal would end there and repeat the empty case.
  for (const std::u16string& server : Texts{u"", u" ", u"\tftp.example.com", std::u16string(1, u'\0')}) {
    TestApp fresh;
    fresh.app.settings.ftpServer = server;
    putFil(fresh.app, u"/site/index.html");
    EXPECT_EQ(fresh.ui.messageTexts(), Texts{u"ｻｰﾊﾞが指定されていません"});
    EXPECT_TRUE(fresh.ftp.requests.empty());
    // The server is checked before the pointer changes, so there is nothing to restore.
    EXPECT_TRUE(fresh.ui.busyChanges.empty());
  }
}

// The request carries an empty folder, which stands for the login folder. "\t/www" is not trimmed
// to "/www" but dropped as a whole. User and password are empty because these applications are not
// configured.
TEST_F(FtpUpload, AnUnusableRemoteFolderMeansTheLoginFolder) {
  for (const std::u16string& dir : Texts{u"", u" ", u"\t/www"}) {
    TestApp fresh;
    fresh.app.settings.ftpServer = u"ftp.example.com";
    fresh.app.settings.ftpRemoteDir = dir;
    putFil(fresh.app, u"/site/a.html");
    EXPECT_EQ(fresh.ftp.requests, (Requests{{"ftp.example.com", "", "", "/site/a.html", "", "a.html"}}));
  }
}

// A failure after the store still tells of the stored file first.
TEST_F(FtpUpload, EachFailedStepShowsItsMessage) {
  // Open, Connect, Disconnect and Close show the error number, Folder and Store do not. The last
  // two steps come after the file is stored, so their message follows the success message.
  const struct {
    UploadResult result;
    Texts messages;
  } cases[] = {
      {{UploadStep::Open, 12029}, {u"ｲﾝﾀｰﾈｯﾄが開けません。(Error = 12029)"}},
      {{UploadStep::Connect, -67}, {u"FTP接続に失敗しました。(Error =-67)"}},
      {{UploadStep::Folder, 9}, {u"ﾘﾓｰﾄﾃﾞｨﾚｸﾄﾘを変更できません。"}},
      {{UploadStep::Store, 25}, {u"Putに失敗しました。"}},
      {{UploadStep::Disconnect, 7}, {u"i.htmlのFTPが終了しました。", u"FTP切断に失敗しました。(Error = 7)"}},
      {{UploadStep::Close, 6}, {u"i.htmlのFTPが終了しました。", u"ｲﾝﾀｰﾈｯﾄを閉じれません。(Error = 6)"}},
  };
  for (const auto& c : cases) {
    // Every row sets failedStep, which this line dereferences.
    SCOPED_TRACE(static_cast<int>(*c.result.failedStep));
    TestApp u;
    configure(u);
    u.ftp.result = c.result;
    putFil(u.app, u"/s/i.html");
    EXPECT_EQ(u.ui.messageTexts(), c.messages);
    // The request is the same whatever step fails, because the fake records it before handing back
    // its result.
    EXPECT_EQ(u.ftp.requests, Requests{requestFor("/s/i.html", "i.html")});
    expectPointerRestored(u);
  }
}

namespace {

// Fails from inside the client in ways no server produces.
struct ThrowingFtpClient : FakeFtpClient {
  // Called without a check, so it must be set before the upload starts.
  void (*fail)() = nullptr;
  UploadResult upload(const UploadRequest& request, UploadSession& s) override {
    // Records the request first; otherwise the throw below would leave nothing for the test to
    // count.
    FakeFtpClient::upload(request, s);
    fail();
    return {};
  }
};

}  // namespace

// A Failure keeps its own text, while bad_alloc and other exceptions get fixed ones; the "boom" of
// the runtime_error is not shown. All three get the name of putFil added.
TEST_F(FtpUpload, AnUnexpectedFailureIsReportedAndTheUploadEnds) {
  const struct {
    void (*fail)();
    Texts messages;
  } cases[] = {
      {[] { throw Failure(u"オーバーフローしました。"); }, {u"オーバーフローしました。(in putFil)"}},
      {[] { throw std::bad_alloc(); }, {u"メモリが不足しています。(in putFil)"}},
      {[] { throw std::runtime_error("boom"); }, {u"予期しないエラーが発生しました。(in putFil)"}},
  };
  for (const auto& c : cases) {
    TestApp fresh;
    ThrowingFtpClient ftp;
    ftp.fail = c.fail;
    // The services are fixed when an App is built, so a second one is made here from the same
    // fakes with only the upload client exchanged.
    App app{Services{fresh.ui, fresh.store, fresh.clipboard, fresh.printer, fresh.launcher, ftp}};
    app.settings.ftpServer = u"ftp.example.com";
    app.settings.ftpRemoteDir = u"/www";
    putFil(app, u"/s/i.html");
    EXPECT_EQ(fresh.ui.messageTexts(), c.messages);
    EXPECT_EQ(ftp.requests.size(), 1u);
    // A flag left set after an exception would make every later upload be refused as already
    // running.
    EXPECT_FALSE(app.uploadRunning);
    ASSERT_EQ(fresh.ui.busyChanges.size(), 2u);
    EXPECT_FALSE(fresh.ui.busyChanges.back().busy);
  }
}

// The question comes before the save, and Cancel there ends the command without a save dialog or
// an upload.
TEST_F(FtpUpload, TheFtpButtonAsksThenSavesThenUploadsTheTitle) {
  t.openPad(u"<HTML>");
  t.ui.answers = {MsgResult::Cancel};
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::Ftp);
  EXPECT_EQ(t.ui.messageTexts(), Texts{u"ｱｸﾃｨﾌﾞな文書を保存後、FTPを行います。"});
  EXPECT_EQ(t.ui.messages[0].buttons, MsgButtons::OkCancel);
  EXPECT_TRUE(t.ftp.requests.empty());
  EXPECT_TRUE(t.commonDialog.shown.empty());

  // OK, then Cancel in the save dialog: the untitled document's title is tried as the path.
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::Ftp);
  ASSERT_EQ(t.ftp.requests.size(), 1u);
  // An untitled document has no path, so its title serves as both the local file and the remote
  // name.
  EXPECT_EQ(t.ftp.requests[0].localFile, "無題_1");
  EXPECT_EQ(t.ftp.requests[0].remoteName, "無題_1");
}

// Uploads run in the background one at a time: while one is on its way, the FTP button asks nothing and
// saves nothing, and a second putFil sends nothing; both say why. Once it has ended, the next one runs.
TEST_F(FtpUpload, ASecondUploadWhileOneRunsIsRefusedWithAMessage) {
  FakePad& pad = t.openPad(u"text");
  t.setFile(pad, u"/site/index.html");
  // Set by hand, because with the fakes an upload has already ended when putFil returns.
  t.app.uploadRunning = true;
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::Ftp);
  putFil(t.app, u"/site/index.html");
  const std::u16string refused = u"FTPの転送中です。転送が終わってから、もう一度実行してください。";
  EXPECT_EQ(t.ui.messageTexts(), (Texts{refused, refused}));
  EXPECT_TRUE(t.ftp.requests.empty());
  // A refused upload must leave the pointer alone, since it belongs to the one still running.
  EXPECT_TRUE(t.ui.busyChanges.empty());
  EXPECT_TRUE(t.ui.progressCaptions.empty());

  t.app.uploadRunning = false;
  putFil(t.app, u"/site/index.html");
  EXPECT_EQ(t.ui.messageTexts().back(), u"index.htmlのFTPが終了しました。");
  EXPECT_FALSE(t.app.uploadRunning);
  // Expects exactly two changes in total, so it also proves that the refused attempts added none.
  expectPointerRestored(t);
}
