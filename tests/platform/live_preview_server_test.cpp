#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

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
    t.app.settings.strBrowser = u"browser";
    t.launcher.executables = {u"browser"};
  }

  // A document open in Pelodek as the file name of the site, in that encoding.
  FakePad& openFile(const std::string& name, const std::u16string& text, Encoding encoding = Encoding::ShiftJis) {
    int32_t n = 0;
    FakePad& pad = t.openPad(text, &n);
    pad.setCaption(site.title(name));
    t.app.registry.record(n)->format.encoding = encoding;
    return pad;
  }
  // Switches the document's preview on; its address.
  std::string start(FakePad& pad) {
    t.ui.active = &pad;
    toggleLivePreview(t.app);
    return t.app.registry.recordOf(pad)->previewAddress;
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
  const std::string server = address.substr(0, address.find('/', 7));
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
      {"the folder itself", server + address.substr(server.size(), 40) + "/", {}},
      {"wrong secret", server + "/0123456789abcdef0123456789abcdef/index.html", {}},
      {"no secret", server + "/index.html", {}},
      {"the server's root", server + "/", {}},
      {"events without the secret", server + "/.events?since=0", {}},
      {"another Host", address, {QStringLiteral("-H"), QStringLiteral("Host: attacker.example") + QString::fromStdString(port)}},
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
  EXPECT_EQ(curlRequest(address, {QStringLiteral("-H"), QStringLiteral("Host: localhost") + QString::fromStdString(port)})
                .status,
            200);
  EXPECT_EQ(curlRequest(address, {QStringLiteral("-I")}).status, 200);
}
