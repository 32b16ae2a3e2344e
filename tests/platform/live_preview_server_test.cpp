// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "commands/commands.h"
#include "core/text_encoding.h"
#include "net/live_preview.h"
#include "platform/module_preview_server.h"
#include "support/curl_probe.h"
#include "support/program_libraries.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace {

constexpr char16_t kPage[] = u"<html><body><p>日本語のページ ①</p></body></html>";

bool httpLibraryMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcpp-httplib");
}

// A program behind fakes with the real preview server, and a site folder of its own.
class LivePreviewServer : public ::testing::Test {
 protected:
  void SetUp() override {
    t.app.preview = &server;
    t.app.settings.browser = u"browser";
    t.launcher.executables = {u"browser"};
  }

  // A document open in Pelodek as the file name of the site, in that encoding.
  FakePad& openFile(const std::string& name, const std::u16string& text, Encoding encoding = Encoding::ShiftJis) {
    int32_t n = 0;
    FakePad& pad = t.openPad(text, &n);
    Document& document = *t.app.documents.record(n);
    t.app.documents.setFile(document, site / name);
    document.format.encoding = encoding;
    return pad;
  }
  // Switches the document's preview on; its address.
  std::string start(FakePad& pad) {
    t.ui.active = &pad;
    toggleLivePreview(t.app);
    return t.app.documents.recordOf(pad)->previewAddress;
  }
  // The address's start: the server and the page's secret.
  static std::string secretPart(const std::string& address) { return address.substr(0, address.rfind('/') + 1); }
  static std::string hostOf(const std::string& address) { return address.substr(7, address.find('/', 7) - 7); }

  TestApp t;
  TempFolder site;
  ModulePreviewServer server{t.app, PELODEK_BINARY_DIR "/pelodek-preview.so", {.pauseMs = 300, .diskPollMs = 50}};
};

}  // namespace

// The program starts without the HTTP library; the first preview brings it in and opens the browser.
TEST_F(LivePreviewServer, TheHttpLibraryComesOnlyWithTheFirstPreview) {
  EXPECT_FALSE(programLibraries().contains("httplib")) << programLibraries().constData();
  FakePad& pad = openFile("index.html", kPage);
  EXPECT_FALSE(httpLibraryMapped());
  const std::string address = start(pad);
  EXPECT_TRUE(httpLibraryMapped());
  ASSERT_TRUE(address.starts_with("http://127.0.0.1:")) << address;
  EXPECT_TRUE(address.ends_with("/index.html")) << address;
  ASSERT_EQ(t.launcher.starts.size(), 1U);
  EXPECT_EQ(t.launcher.starts[0].arguments, std::vector<std::u16string>{fromUtf8(address)});
}

// The served bytes are the text in the document's encoding, edits not saved included, with its charset.
TEST_F(LivePreviewServer, ServesTheUnsavedTextInTheDocumentsEncoding) {
  const struct {
    Encoding encoding;
    const char* charset;
  } cases[] = {{Encoding::ShiftJis, "Shift_JIS"}, {Encoding::EucJp, "EUC-JP"}, {Encoding::Utf8, "UTF-8"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charset);
    const std::string name = std::string("page-") + c.charset + ".html";
    TempFolder::writeBytes(site / name, "saved on disk");
    FakePad& pad = openFile(name, kPage, c.encoding);
    const std::string address = start(pad);

    HttpAnswer answer = curlRequest(address);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("Content-Type"), std::string("text/html; charset=") + c.charset);
    EXPECT_EQ(answer.header("Cache-Control"), "no-store");
    const std::string before = encodeText(kPage, c.encoding, Unfit::CharacterReference);
    EXPECT_EQ(answer.body.substr(0, before.size()), before);
    EXPECT_NE(answer.body.find("EventSource"), std::string::npos);

    pad.pad.setSelStart(pad.pad.length());
    pad.pad.setSelText(u"<p>追加した段落</p>");
    answer = curlRequest(address);
    const std::string after = encodeText(pad.pad.Text(), c.encoding, Unfit::CharacterReference);
    EXPECT_EQ(answer.body.substr(0, after.size()), after);
    EXPECT_EQ(TempFolder::readBytes(site / name), "saved on disk");  // neither the file nor the text got the script
    EXPECT_EQ(pad.pad.Text().find(u"EventSource"), std::u16string::npos);
  }
}

// The folder's files come with types from their names; a file open in Pelodek comes as its current text.
TEST_F(LivePreviewServer, ServesTheFolderWithTypesAndOpenFilesAsTheyAreNow) {
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  TempFolder::writeBytes(site / "style.css", "p { color: red }");
  std::filesystem::create_directory(site / "img");
  TempFolder::writeBytes(site / "img/logo.png", png);
  TempFolder::writeBytes(site / "edited.css", "p { color: blue }");
  const std::string address = start(openFile("index.html", kPage));
  openFile("edited.css", u"p { color: green } /* 緑 */", Encoding::Utf8);

  const struct {
    const char* path;
    const char* type;
    std::string body;
  } cases[] = {
      {"style.css", "text/css", "p { color: red }"},
      {"img/logo.png", "image/png", png},
      {"edited.css", "text/css; charset=UTF-8", "p { color: green } /* 緑 */"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpAnswer answer = curlRequest(secretPart(address) + c.path);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("Content-Type"), c.type);
    EXPECT_EQ(answer.body, c.body);
  }
}

// Nothing outside the folder, nothing without the secret or from another Host, no other method, no listings:
// a bare 404 each.
TEST_F(LivePreviewServer, RefusesEveryRequestOutsideItsPages) {
  TempFolder outside;
  TempFolder::writeBytes(outside / "secret.txt", "private");
  std::filesystem::create_directory(site / "www");
  std::filesystem::create_directory(site / "www/sub");
  TempFolder::writeBytes(site / "www/sub/ok.txt", "ok");
  TempFolder::writeBytes(site / "private.txt", "private");
  std::filesystem::create_symlink(outside / "secret.txt", site / "www/link.txt");
  std::filesystem::create_symlink(outside.path(), site / "www/linkdir");
  int32_t n = 0;
  t.openPad(kPage, &n);
  const std::string untitled = start(*static_cast<FakePad*>(t.ui.active));
  FakePad& pad = openFile("www/index.html", kPage);
  const std::string address = start(pad);
  const std::string base = secretPart(address);
  const std::string origin = address.substr(0, address.find('/', 7));
  const std::string port = hostOf(address).substr(hostOf(address).find(':'));
  ASSERT_EQ(curlRequest(base + "sub/ok.txt").status, 200);  // the forms below differ from this one alone

  const struct {
    const char* what;
    std::string url;
    QStringList extra;
  } cases[] = {
      {"dot dot", base + "../private.txt", {}},
      {"dot dot in a part", base + "sub/../../private.txt", {}},
      {"encoded dot dot", base + "%2e%2e/private.txt", {}},
      {"encoded slash", base + "..%2fprivate.txt", {}},
      {"upper-case encoding", base + "%2E%2E%2Fprivate.txt", {}},
      {"absolute path", base + "/etc/passwd", {}},
      {"encoded absolute path", base + "%2fetc%2fpasswd", {}},
      {"dot part", base + "./sub/ok.txt", {}},
      {"NUL byte", base + "sub/ok.txt%00", {}},
      {"symbolic link out", base + "link.txt", {}},
      {"through a linked folder", base + "linkdir/secret.txt", {}},
      {"a directory", base + "sub", {}},
      {"a directory with its slash", base + "sub/", {}},
      {"the folder itself", origin + address.substr(origin.size(), 40) + "/", {}},
      {"wrong secret", origin + "/0123456789abcdef0123456789abcdef/index.html", {}},
      {"no secret", origin + "/index.html", {}},
      {"the server's root", origin + "/", {}},
      {"events without the secret", origin + "/.events?since=0", {}},
      {"another Host",
       address,
       {QStringLiteral("-H"), QStringLiteral("Host: attacker.example") + QString::fromStdString(port)}},
      {"Host without the port", address, {QStringLiteral("-H"), QStringLiteral("Host: 127.0.0.1")}},
      {"POST", address, {QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("-d"), QStringLiteral("x=1")}},
      {"PUT", address, {QStringLiteral("-X"), QStringLiteral("PUT"), QStringLiteral("-d"), QStringLiteral("x=1")}},
      {"DELETE", address, {QStringLiteral("-X"), QStringLiteral("DELETE")}},
      {"a file beside an untitled document", secretPart(untitled) + "index.html", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HttpAnswer answer = curlRequest(c.url, c.extra);
    EXPECT_EQ(answer.status, 404) << c.url;
    EXPECT_EQ(answer.body, "") << c.url;
  }
  // The localhost name and HEAD are the server's own.
  EXPECT_EQ(
      curlRequest(address, {QStringLiteral("-H"), QStringLiteral("Host: localhost") + QString::fromStdString(port)})
          .status,
      200);
  EXPECT_EQ(curlRequest(address, {QStringLiteral("-I")}).status, 200);
}

namespace {

// An event stream read by curl, as the page's script reads it.
class EventStream {
 public:
  explicit EventStream(const std::string& url) {
    curl_.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-N"), QString::fromStdString(url)});
    curl_.waitForStarted();
    QTest::qWait(200);  // connected
  }
  ~EventStream() {
    curl_.kill();
    curl_.waitForFinished();
  }
  int events() {
    received_ += curl_.readAllStandardOutput().toStdString();
    int n = 0;
    for (size_t at = received_.find("data:"); at != std::string::npos; at = received_.find("data:", at + 1)) ++n;
    return n;
  }
  // Milliseconds until the count reaches n, or -1 after limitMs.
  int waitFor(int n, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (events() < n) {
      if (clock.elapsed() > limitMs) return -1;
      QTest::qWait(5);
    }
    return static_cast<int>(clock.elapsed());
  }

 private:
  QProcess curl_;
  std::string received_;
};

// The events address the page's script listens on.
std::string eventsAddress(const std::string& address) {
  const std::string page = curlRequest(address).body;
  const size_t start = page.find("EventSource('") + 13;
  return address.substr(0, address.find('/', 7)) + page.substr(start, page.find('\'', start) - start);
}

}  // namespace

// Typing gives one reload after its pause and none while it goes on; a command and a file changed on the disk
// give theirs at once.
TEST_F(LivePreviewServer, ReloadsOnceAfterThePauseAndAtOnceAfterACommand) {
  TempFolder::writeBytes(site / "style.css", "p { color: red }");
  FakePad& pad = openFile("index.html", kPage);
  const std::string address = start(pad);
  EventStream stream(eventsAddress(address));

  QElapsedTimer sinceKey;
  for (int key = 0; key < 8; ++key) {
    if (key > 0) {
      ASSERT_LT(sinceKey.elapsed(), 300) << "the machine is too slow for a typing test";
    }
    pad.pad.setSelText(u"x");
    sinceKey.start();
    QTest::qWait(60);
    EXPECT_EQ(stream.events(), 0) << "while typing, key " << key;
  }
  const int waited = stream.waitFor(1, 2000) + 60;
  EXPECT_GE(waited, 250) << "before the pause was over";
  EXPECT_LT(waited, 900);
  QTest::qWait(600);
  EXPECT_EQ(stream.events(), 1);

  pad.pad.setSelText(u"y");
  livePreviewAfterCommand(t.app);
  const int afterCommand = stream.waitFor(2, 2000);
  EXPECT_GE(afterCommand, 0);
  EXPECT_LT(afterCommand, 250);

  ASSERT_EQ(curlRequest(secretPart(address) + "style.css").status, 200);
  TempFolder::writeBytes(site / "style.css", "p { color: blue; }");
  const int afterDisk = stream.waitFor(3, 2000);
  EXPECT_GE(afterDisk, 0);
  EXPECT_LT(afterDisk, 250);
}

// Each document has an address of its own on the one server, and loses it when switched off or closed.
TEST_F(LivePreviewServer, EachDocumentHasItsOwnAddressUntilSwitchedOffOrClosed) {
  FakePad& first = openFile("a.html", u"<p>A</p>");
  FakePad& second = openFile("b.html", u"<p>B</p>");
  const std::string a = start(first);
  const std::string b = start(second);
  EXPECT_EQ(hostOf(a), hostOf(b));
  EXPECT_NE(secretPart(a), secretPart(b));
  EXPECT_GE(secretPart(a).size() - hostOf(a).size() - 9, 32U) << "128 bits in hexadecimal";
  EXPECT_EQ(curlRequest(b).body.substr(0, 8), "<p>B</p>");

  start(first);  // off again
  EXPECT_EQ(t.app.documents.recordOf(first)->previewAddress, "");
  EXPECT_EQ(curlRequest(a).status, 404);
  EXPECT_EQ(curlRequest(b).status, 200);
  LogicCommands(t.app).frmPad_Unload(second);
  EXPECT_EQ(curlRequest(b).status, 404);
}

// ss -ltn during a preview: the server's port is bound to 127.0.0.1 alone.
TEST_F(LivePreviewServer, ListensOnTheLoopbackAddressOnly) {
  const std::string address = start(openFile("index.html", kPage));
  const std::string port = hostOf(address).substr(hostOf(address).find(':') + 1);
  QProcess ss;
  ss.start(QStringLiteral("ss"), {QStringLiteral("-ltnH")});
  ASSERT_TRUE(ss.waitForFinished());
  std::vector<std::string> bound;
  for (const QString& line : QString::fromLocal8Bit(ss.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    const QStringList fields = line.simplified().split(QLatin1Char(' '));
    if (fields.size() >= 4 && fields[3].endsWith(QString::fromStdString(":" + port)))
      bound.push_back(fields[3].toStdString());
  }
  EXPECT_EQ(bound, std::vector<std::string>{"127.0.0.1:" + port});
}
