// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>

#include "commands/startup.h"
#include "desktop_session.h"
#include "platform/module_preview_server.h"
#include "support/curl_probe.h"
#include "support/modal_dialog.h"
#include "support/temp_folder.h"
#include "ui/document_status_bar.h"
#include "ui/windowed_program.h"

namespace {

// Headless Chromium on a fresh profile.
QStringList chromiumArguments(const QTemporaryDir& profile, const QStringList& more) {
  QStringList arguments{QStringLiteral("--headless"),
                        QStringLiteral("--disable-gpu"),
                        QStringLiteral("--no-first-run"),
                        QStringLiteral("--disable-background-networking"),
                        QStringLiteral("--disable-component-update"),
                        QStringLiteral("--disable-sync"),
                        QStringLiteral("--user-data-dir=") + profile.path()};
  if (::geteuid() == 0) arguments.prepend(QStringLiteral("--no-sandbox"));  // Chromium's sandbox refuses root
  return arguments + more;
}

// The page's DOM once loaded and its script run.
QString chromiumDom(const QString& address) {
  QTemporaryDir profile;
  return runTool(QStringLiteral("chromium"), chromiumArguments(profile, {QStringLiteral("--dump-dom"), address}));
}

void typeText(const QString& text) {
  runTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

// A browser that keeps the page open; its remote debugging port tells the page's title as it is now.
class OpenBrowser {
 public:
  explicit OpenBrowser(const QString& address) {
    chromium_.start(QStringLiteral("chromium"),
                    chromiumArguments(profile_, {QStringLiteral("--remote-debugging-port=0"), address}));
  }
  ~OpenBrowser() {
    chromium_.terminate();
    if (!chromium_.waitForFinished(5000)) chromium_.kill();
    chromium_.waitForFinished();
  }
  // Waits up to limitMs for a page titled title; true when it came.
  bool waitForTitle(const std::string& title, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limitMs) {
      QFile portFile(profile_.filePath(QStringLiteral("DevToolsActivePort")));
      if (portFile.open(QIODevice::ReadOnly)) {
        const QString port = QString::fromLatin1(portFile.readLine()).trimmed();
        lastList_ = curlRequest("http://127.0.0.1:" + port.toStdString() + "/json/list").body;
        if (lastList_.find("\"title\": \"" + title + "\"") != std::string::npos) return true;
      }
      QTest::qWait(100);
    }
    return false;
  }
  const std::string& lastList() const { return lastList_; }

 private:
  QTemporaryDir profile_;
  QProcess chromium_;
  std::string lastList_;
};

}  // namespace

// F8 in a document serves it: Chromium shows the page, a page already open follows the typing, and the file
// on the disk stays as it was saved.
TEST(LivePreviewDesktop, ChromiumShowsTheTypedTextWithoutASave) {
  SKIP_WITHOUT_DESKTOP();
  TempFolder site;
  // "はじめ" in Shift_JIS
  const std::string saved =
      "<html><head><title>start</title></head><body><p>\x82\xcd\x82\xb6\x82\xdf</p></body></html>";
  TempFolder::writeBytes(site / "index.html", saved);
  WindowedProgram p;
  ModulePreviewServer server(p.app, PELODEK_BINARY_DIR "/pelodek-preview.so");
  p.app.preview = &server;
  frmMDI_Load(p.app, {site.title("index.html")});
  p.app.settings.browser = u"browser";  // after the start-up read the settings
  p.launcher.executables = {u"browser"};
  ASSERT_EQ(p.mainWindow.pads().size(), 1);
  runTool(QStringLiteral("xdotool"),
          {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(p.mainWindow.winId())});
  ASSERT_TRUE(waitUntil([&] { return p.mainWindow.isActiveWindow(); }));

  // A failed start would show a box and wait for it.
  whenModal<QMessageBox>([](QMessageBox& box) {
    ADD_FAILURE() << box.text().toStdString();
    box.accept();
  });
  pressKeys(QStringLiteral("F8"));
  ASSERT_EQ(p.launcher.starts.size(), 1U);
  const QString address = QString::fromStdU16String(p.launcher.starts[0].arguments.back());
  QApplication::processEvents();
  EXPECT_TRUE(p.mainWindow.documentStatusBar()->previewLabel()->text().endsWith(address));
  EXPECT_TRUE(chromiumDom(address).contains(QStringLiteral("はじめ")));

  {
    OpenBrowser browser(address);
    ASSERT_TRUE(browser.waitForTitle("start", 20000)) << browser.lastList();
    pressKeys(QStringLiteral("ctrl+Home"));
    typeText(QStringLiteral("<title>typed now</title>"));  // the first title is the page's
    EXPECT_TRUE(browser.waitForTitle("typed now", 5000)) << browser.lastList();
  }
  const QString dom = chromiumDom(address);
  EXPECT_TRUE(dom.contains(QStringLiteral("<title>typed now</title>"))) << dom.toStdString();
  EXPECT_TRUE(dom.contains(QStringLiteral("はじめ")));
  EXPECT_EQ(TempFolder::readBytes(site / "index.html"), saved);

  pressKeys(QStringLiteral("F8"));  // off
  QApplication::processEvents();
  EXPECT_TRUE(p.mainWindow.documentStatusBar()->previewLabel()->isHidden());
  EXPECT_EQ(curlRequest(address.toStdString()).status, 404);
  p.app.preview = &PreviewServer::none();
}
