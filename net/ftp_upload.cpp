/*
 * Sends one local file to the FTP server in the settings and shows how it went. putFil makes sure
 * a server and the password are there, then runs transfer behind the progress dialog. transfer
 * opens the Internet handle, connects, changes the folder if one is set, puts the file and closes
 * both handles. Its stages are separate runReported calls, so closing still follows a step that
 * failed or threw.
 */
#include "net/ftp_upload.h"

#include "core/busy_guard.h"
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
constexpr char16_t kRoutine[] = u"putFil";

// The text brings the opening bracket and this adds the closing one: code 7 ends the message with
// "7)".
void showWithCode(App& app, const std::u16string& text, int code) { showMessage(app, text + toDecimal(code) + u")"); }

// The steps of the upload, on the worker thread; every message waits there for the user.
void transfer(App& app, UploadSession& session, const std::u16string& path) {
  const Settings& s = app.settings;
  FtpClient& ftp = app.ftp;
  // Zero means not open. Both handles live outside the lambdas because the closing blocks need
  // them.
  FtpClient::Handle hInternet = 0;
  FtpClient::Handle hConnection = 0;

  runReported(app, kRoutine, [&] {
    hInternet = ftp.InternetOpen("", FtpClient::kOpenTypePreconfig, "", "", 0);
    if (hInternet == 0) {
      showWithCode(app, kOpenFailed, ftp.lastError());
      // Leaves only the lambda, so the closing blocks below still run.
      return;
    }
    // CurlFtpClient replaces port 21 with its portFor21 option before it parses the server
    // address.
    hConnection = ftp.InternetConnect(hInternet, toUtf8(s.strServer), 21, toUtf8(s.strUser), toUtf8(s.strPasWd),
                                      FtpClient::kServiceFtp, 0, session);
    if (hConnection == 0) {
      showWithCode(app, kConnectFailed, ftp.lastError());
      return;
    }
    if (isUsable(s.strRDir) && !ftp.FtpSetCurrentDirectory(hConnection, toUtf8(s.strRDir))) {
      showMessage(app, kDirectoryFailed);
      return;
    }
    const std::u16string remote = lwrPrt(path);
    if (ftp.FtpPutFile(hConnection, toUtf8(path), toUtf8(remote), FtpClient::kTransferTypeBinary)) {
      showMessage(app, remote + kPutDone);
    } else {
      showMessage(app, kPutFailed);
    }
  });

  // The connection goes before the Internet handle.
  runReported(app, kRoutine, [&] {
    // Closing the Internet handle in CurlFtpClient also erases its connections, so in the other
    // order this close would fail and show an error.
    if (hConnection != 0) {
      if (ftp.InternetCloseHandle(hConnection))
        hConnection = 0;
      else
        showWithCode(app, kDisconnectFailed, ftp.lastError());
    }
  });
  // A block of its own, so an exception while disconnecting cannot skip it.
  runReported(app, kRoutine, [&] {
    if (hInternet != 0 && !ftp.InternetCloseHandle(hInternet)) showWithCode(app, kCloseFailed, ftp.lastError());
  });
}

}  // namespace

void putFil(App& app, const std::u16string& path) {
  if (!isUsable(app.settings.strServer)) {
    showMessage(app, kNoServer);
    return;
  }
  // loadPassword has already told the user why.
  if (!loadPassword(app)) return;
  const BusyGuard busy(app.ui, BusyScope::MainWindow);
  runReported(app, kRoutine, [&] {
    // The connection keeps a pointer to this session, so it has to outlive transfer.
    InteractiveUploadSession session(app);
    app.ui.runWithProgress(kProgressCaption, session.progress, [&] { transfer(app, session, path); });
  });
}
