#include "platform/desktop_keyring.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include "platform/qt_text.h"

namespace {

const QString kService = QStringLiteral("Pelodek");

// Starts the job and waits for it in a local event loop; true when it ended without error.
bool finish(QKeychain::Job& job) {
  job.setAutoDelete(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
  return job.error() == QKeychain::NoError;
}

}  // namespace

bool DesktopKeyring::write(const std::u16string& key, const std::u16string& value) {
  QKeychain::WritePasswordJob job(kService);
  job.setInsecureFallback(false);
  job.setKey(toQString(key));
  job.setTextData(toQString(value));
  return finish(job);
}

std::optional<std::u16string> DesktopKeyring::read(const std::u16string& key) {
  QKeychain::ReadPasswordJob job(kService);
  job.setInsecureFallback(false);
  job.setKey(toQString(key));
  if (!finish(job)) return std::nullopt;
  return toU16(job.textData());
}
