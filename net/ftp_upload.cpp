// SPDX-License-Identifier: GPL-3.0-or-later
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

// Sends one file by FTP in the background and tells the user how it went. putFil checks the
// server, an upload already running and the password, then hands a shared job to runInBackground;
// transfer does the upload and shows its outcome, and endUpload releases the main window.
// app.uploadRunning links them: it is set before the work starts and cleared by endUpload, and
// refuseWhileUploading reads it in between.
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

// For texts that end in an open "(Error =": code 12 is added as a decimal number and the bracket
// is closed after it.
void showWithCode(App& app, const std::u16string& text, int code) { showMessage(app, text + toDecimal(code) + u")"); }

// One upload: the account as it was when the upload began, since the user may change the settings meanwhile.
struct UploadJob {
  UploadJob(App& app, Settings settings, std::u16string file)
      : session(app), account(std::move(settings)), path(std::move(file)) {}
  InteractiveUploadSession session;
  const Settings account;
  const std::u16string path;
};

// The upload on the worker thread, then its outcome; every message waits there for the user.
void transfer(App& app, UploadJob& job) {
  const Settings& s = job.account;
  // The remote name is the last path part: "/home/a/index.html" is stored as "index.html".
  const std::u16string remote = lastPathPart(job.path);
  UploadResult result;
  runReported(app, kRoutine, [&] {
    const UploadRequest request{toUtf8(s.ftpServer),
                                toUtf8(s.ftpUser),
                                toUtf8(s.ftpPassword),
                                toUtf8(job.path),
                                isUsable(s.ftpRemoteDir) ? toUtf8(s.ftpRemoteDir) : std::string(),
                                toUtf8(remote)};
    result = app.ftp.upload(request, job.session);
    // An empty failedStep means that every step succeeded.
    if (!result.failedStep) {
      showMessage(app, remote + kPutDone);
      return;
    }
    switch (*result.failedStep) {
      case UploadStep::Open: showWithCode(app, kOpenFailed, result.error); break;
      case UploadStep::Connect: showWithCode(app, kConnectFailed, result.error); break;
      case UploadStep::Folder: showMessage(app, kDirectoryFailed); break;
      case UploadStep::Store: showMessage(app, kPutFailed); break;
      // Disconnecting and closing come after the file has been stored, so the user first reads
      // that the transfer is done and then which later step failed.
      case UploadStep::Disconnect:
        showMessage(app, remote + kPutDone);
        showWithCode(app, kDisconnectFailed, result.error);
        break;
      case UploadStep::Close:
        showMessage(app, remote + kPutDone);
        showWithCode(app, kCloseFailed, result.error);
        break;
    }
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
  // The running check comes first, so no password is read for a refused upload. The password must
  // be loaded before the job copies the settings below, or the copy would lack it.
  if (refuseWhileUploading(app) || !loadPassword(app)) return;
  app.ui.setBusy(true, BusyScope::MainWindow);
  app.uploadRunning = true;
  // Stays false when creating the job or starting the work throws. The end callback cannot be
  // relied on then, so putFil releases the window itself.
  bool started = false;
  runReported(app, kRoutine, [&] {
    auto job = std::make_shared<UploadJob>(app, app.settings, path);
    // The work holds a share of the job, which keeps the session, its progress and the copied
    // account alive after putFil returns.
    app.ui.runInBackground(
        kProgressCaption, job->session.progress, [&app, job] { transfer(app, *job); }, [&app] { endUpload(app); });
    started = true;
  });
  if (!started) endUpload(app);
}
