// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/upload_session.h"

#include "core/messages.h"
#include "core/reported.h"
#include "core/utf.h"

namespace {

// Turns the upload client's callbacks into message boxes and settings entries. Each text is a
// template whose marks fill() replaces with the host and key details. The two trust callbacks
// return the user's choice, while the other boxes only inform. A stored note passes through
// unread, since its meaning belongs to the client.
constexpr char16_t kSection[] = u"ServerTrust";

constexpr char16_t kUntrustedCertificate[] =
    u"ｻｰﾊﾞ「%h」の証明書は、信頼された認証局が保証していません。\n\nSHA-256 指紋：\n%f\n\n"
    u"指紋が正しいことを確かめた場合だけ OK を押してください。この証明書を記憶し、次回からこの証明書だけを受け入れます。";
constexpr char16_t kChangedCertificate[] =
    u"ｻｰﾊﾞ「%h」の証明書が変わりました。記憶した証明書と違います。なりすましの恐れがあるため接続しません。\n\n"
    u"記憶した証明書の公開鍵：\n%k\n\n新しい証明書の SHA-256 指紋：\n%f\n新しい証明書の公開鍵：\n%p";
constexpr char16_t kEncryptionRefused[] =
    u"ｻｰﾊﾞ「%h」は以前は暗号化(TLS)で接続できましたが、今回は暗号化できません。パスワードを送らずに接続をやめます。";
constexpr char16_t kUnknownHostKey[] =
    u"ｻｰﾊﾞ「%h」の鍵は known_hosts にありません。\n\n%f\n\n"
    u"指紋が正しいことを確かめた場合だけ OK を押してください。この鍵を known_hosts に加えます。";
constexpr char16_t kChangedHostKey[] =
    u"ｻｰﾊﾞ「%h」の鍵が変わりました。known_hosts にある鍵と違います。なりすましの恐れがあるため接続しません。\n\n"
    u"known_hosts にある鍵：\n%k\n\nｻｰﾊﾞが示した鍵：\n%f";
constexpr char16_t kScratchLeft[] = u"ｻｰﾊﾞ「%h」に転送途中の一時ﾌｧｲﾙが残りました。消すことができませんでした：\n%f";

// Replaces the first occurrence of each mark. A mark the text lacks is skipped, so callers may
// leave known and pin empty: kEncryptionRefused holds only %h.
std::u16string fill(std::u16string text, const std::string& host, const std::string& fingerprint,
                    const std::string& known = {}, const std::string& pin = {}) {
  for (const auto& [mark, value] :
       {std::pair{u"%h", host}, std::pair{u"%f", fingerprint}, std::pair{u"%k", known}, std::pair{u"%p", pin}}) {
    const size_t at = text.find(mark);
    if (at != std::u16string::npos) text.replace(at, 2, fromUtf8(value));
  }
  return text;
}

}  // namespace

std::string InteractiveUploadSession::remembered(const std::string& host) {
  std::string note;
  // If the read fails, the error is shown and note stays empty, as for a host with no entry. The
  // lambda writes to a local, so onWindowThread must not return before it has run.
  runReported(app_, u"putFil",
              [&] { app_.ui.onWindowThread([&] { note = toUtf8(app_.store.get(kSection, fromUtf8(host), u"")); }); });
  return note;
}

// Runs inside the client's callbacks, which nothing may leave by an exception.
void InteractiveUploadSession::remember(const std::string& host, const std::string& note) {
  // A failed save is shown and ends here; loginFtp goes on with the pin it already holds.
  runReported(app_, u"putFil",
              [&] { app_.ui.onWindowThread([&] { app_.store.save(kSection, fromUtf8(host), fromUtf8(note)); }); });
}

bool InteractiveUploadSession::trustCertificate(const std::string& host, const std::string& fingerprint) {
  return showMessage(app_, fill(kUntrustedCertificate, host, fingerprint), MsgButtons::OkCancel) == MsgResult::Ok;
}

void InteractiveUploadSession::certificateChanged(const std::string& host, const std::string& knownPin,
                                                  const std::string& fingerprint, const std::string& offeredPin) {
  // fill() takes the fingerprint before the known pin, the reverse of this callback's order.
  showMessage(app_, fill(kChangedCertificate, host, fingerprint, knownPin, offeredPin));
}

void InteractiveUploadSession::encryptionRefused(const std::string& host) {
  showMessage(app_, fill(kEncryptionRefused, host, ""));
}

// Nothing is stored here: on true, onHostKey itself appends the key to known_hosts.
bool InteractiveUploadSession::trustHostKey(const std::string& host, const std::string& fingerprint) {
  return showMessage(app_, fill(kUnknownHostKey, host, fingerprint), MsgButtons::OkCancel) == MsgResult::Ok;
}

void InteractiveUploadSession::hostKeyChanged(const std::string& host, const std::string& known,
                                              const std::string& offered) {
  // known may hold several keys, one a line.
  showMessage(app_, fill(kChangedHostKey, host, offered, known));
}

void InteractiveUploadSession::scratchLeft(const std::string& host, const std::string& names) {
  showMessage(app_, fill(kScratchLeft, host, names));
}
