// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>

#include "core/code_page.h"
#include "net/ftp_upload.h"
#include "net/upload_session.h"
#include "platform/module_ftp_client.h"
#include "support/program_libraries.h"
#include "support/test_app.h"

namespace {

// A file that cannot be opened counts as not mapped.
bool curlMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcurl");
}

}  // namespace

// The program and this test program start without libcurl; the first upload brings it in.
TEST(FtpModule, LibcurlComesOnlyWithTheFirstUpload) {
  const QByteArray needed = programLibraries();
  ASSERT_TRUE(needed.contains("libQt6Core")) << needed.constData();
  EXPECT_FALSE(needed.contains("libcurl")) << needed.constData();

  TestApp t;
  ModuleFtpClient ftp(PELODEK_BINARY_DIR "/pelodek-upload.so");
  EXPECT_FALSE(curlMapped());
  // A server setting the client refuses: the module loads, and no connection is tried.
  InteractiveUploadSession session(t.app);
  const UploadResult result = ftp.upload({"ftp://user@127.0.0.1/x", "", "", "/tmp/x.html", "", "x.html"}, session);
  EXPECT_EQ(result.failedStep, UploadStep::Connect);
  EXPECT_TRUE(curlMapped());
}

TEST(FtpModule, AMissingModuleFailsTheOpenWithItsCode) {
  ModuleFtpClient ftp("/nonexistent/pelodek-upload.so");
  TestApp t;
  App app{Services{t.ui, t.store, t.clipboard, t.printer, t.launcher, ftp}};
  app.settings.ftpServer = u"127.0.0.1";
  putFil(app, u"/tmp/x.html");
  EXPECT_EQ(t.ui.messageTexts(), std::vector<std::u16string>{u"ｲﾝﾀｰﾈｯﾄが開けません。(Error = 12157)"});
  ASSERT_EQ(t.ui.busyChanges.size(), 2u);
  EXPECT_FALSE(t.ui.busyChanges[1].busy);
}
