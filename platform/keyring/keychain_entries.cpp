// The keyring module: entries under the service "Pelodek" in the Secret Service or KWallet, through
// QtKeychain. Each call waits for the keyring's answer; none falls back to a file of its own.
#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include "platform/keyring_module_abi.h"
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

extern "C" __attribute__((visibility("default"))) bool pelodek_keyring_write_v1(const std::u16string& key,
                                                                                const std::u16string& value) {
  QKeychain::WritePasswordJob job(kService);
  job.setInsecureFallback(false);
  job.setKey(toQString(key));
  job.setTextData(toQString(value));
  return finish(job);
}

extern "C" __attribute__((visibility("default"))) bool pelodek_keyring_read_v1(const std::u16string& key,
                                                                               std::u16string& value) {
  QKeychain::ReadPasswordJob job(kService);
  job.setInsecureFallback(false);
  job.setKey(toQString(key));
  if (!finish(job)) return false;
  value = toU16(job.textData());
  return true;
}
