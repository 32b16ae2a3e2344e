#include "net/ftp_upload.h"

#include <memory>

#include "core/failure.h"
#include "core/messages.h"
#include "core/reported.h"
#include "core/usable_text.h"
#include "core/utf.h"
#include "net/browser.h"
#include "net/internet_settings.h"
#include "net/upload_session.h"

namespace {

constexpr char16_t kNoServer[] = u"ｻｰﾊﾞが指定されていません";
constexpr char16_t kOpenFailed[] = u"ｲﾝﾀｰﾈｯﾄが開けません。(Error = ";
constexpr char16_t kConnectFailed[] = u"FTP接続に失敗しました。(Error =";
constexpr char16_t kDirectoryFailed[] = u"ﾘﾓｰﾄﾃﾞｨﾚｸﾄﾘを変更できません。";
constexpr char16_t kPutDone[] = u"のFTPが終了しました。";
constexpr char16_t kPutFailed[] = u"Putに失敗しました。";
constexpr char16_t kDisconnectFailed[] = u"FTP切断に失敗しました。(Error = ";
constexpr char16_t kCloseFailed[] = u"ｲﾝﾀｰﾈｯﾄを閉じれません。(Error = ";
constexpr char16_t kProgressCaption[] = u"FTP";
constexpr char16_t kAlreadyRunning[] = u"FTPの転送中です。転送が終わってから、もう一度実行してください。";
constexpr char16_t kRoutine[] = u"putFil";

void showWithCode(App& app, const std::u16string& text, int code) { showMessage(app, text + toDecimal(code) + u")"); }

// One upload: the account as it was when the upload began, since the user may change the settings meanwhile.
struct UploadJob {
  UploadJob(App& app, Settings settings, std::u16string file)
      : session(app), account(std::move(settings)), path(std::move(file)) {}
  InteractiveUploadSession session;
  const Settings account;
  const std::u16string path;
};

// The steps of the upload, on the worker thread; every message waits there for the user.
void transfer(App& app, UploadJob& job) {
  const Settings& s = job.account;
  UploadSession& session = job.session;
  const std::u16string& path = job.path;
  FtpClient& ftp = app.ftp;
  FtpClient::Handle hInternet = 0;
  FtpClient::Handle hConnection = 0;

  runReported(app, kRoutine, [&] {
    hInternet = ftp.InternetOpen("", FtpClient::kOpenTypePreconfig, "", "", 0);
    if (hInternet == 0) {
      showWithCode(app, kOpenFailed, ftp.lastError());
      return;
    }
    hConnection = ftp.InternetConnect(hInternet, toUtf8(s.ftpServer), 21, toUtf8(s.ftpUser), toUtf8(s.ftpPassword),
                                      FtpClient::kServiceFtp, 0, session);
    if (hConnection == 0) {
      showWithCode(app, kConnectFailed, ftp.lastError());
      return;
    }
    if (isUsable(s.ftpRemoteDir) && !ftp.FtpSetCurrentDirectory(hConnection, toUtf8(s.ftpRemoteDir))) {
      showMessage(app, kDirectoryFailed);
      return;
    }
    const std::u16string remote = lastPathPart(path);
    if (ftp.FtpPutFile(hConnection, toUtf8(path), toUtf8(remote), FtpClient::kTransferTypeBinary)) {
      showMessage(app, remote + kPutDone);
    } else {
      showMessage(app, kPutFailed);
    }
  });

  // The connection goes before the Internet handle.
  runReported(app, kRoutine, [&] {
    if (hConnection != 0) {
      if (ftp.InternetCloseHandle(hConnection))
        hConnection = 0;
      else
        showWithCode(app, kDisconnectFailed, ftp.lastError());
    }
  });
  runReported(app, kRoutine, [&] {
    if (hInternet != 0 && !ftp.InternetCloseHandle(hInternet)) showWithCode(app, kCloseFailed, ftp.lastError());
  });
}

void endUpload(App& app) {
  app.uploadRunning = false;
  app.ui.setBusy(false, BusyScope::MainWindow);
}

}  // namespace

bool refuseWhileUploading(App& app) {
  if (!app.uploadRunning) return false;
  showMessage(app, kAlreadyRunning);
  return true;
}

void putFil(App& app, const std::u16string& path) {
  if (!isUsable(app.settings.ftpServer)) {
    showMessage(app, kNoServer);
    return;
  }
  if (refuseWhileUploading(app) || !loadPassword(app)) return;
  app.ui.setBusy(true, BusyScope::MainWindow);
  app.uploadRunning = true;
  bool started = false;
  runReported(app, kRoutine, [&] {
    auto job = std::make_shared<UploadJob>(app, app.settings, path);
    app.ui.runInBackground(
        kProgressCaption, job->session.progress, [&app, job] { transfer(app, *job); }, [&app] { endUpload(app); });
    started = true;
  });
  if (!started) endUpload(app);
}
