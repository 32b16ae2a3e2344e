// SPDX-License-Identifier: GPL-3.0-or-later
// The keyring module: entries under the service "Pelodek" in the Secret Service or KWallet, through
// QtKeychain. Each call waits for the keyring's answer, a prompt the keyring shows included, for a while;
// none falls back to a file of its own.
#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

#include "platform/keyring_module_abi.h"
#include "platform/qt_text.h"

namespace {

const QString kService = QStringLiteral("Pelodek");

// Starts the job and waits for it in a local event loop, at most waitMs; the job is deleted here when it
// answered, and deletes itself once it does when it did not.
template <typename Job, typename Take>
KeyringAnswer finish(Job* job, int waitMs, Take take) {
  job->setAutoDelete(false);
  QEventLoop loop;
  QTimer patience;
  patience.setSingleShot(true);
  QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  QObject::connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
  job->start();
  patience.start(waitMs);
  loop.exec();
  if (!patience.isActive()) {
    QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    return KeyringAnswer::NoAnswer;
  }
  const bool done = job->error() == QKeychain::NoError;
  if (done) take(*job);
  delete job;
  return done ? KeyringAnswer::Done : KeyringAnswer::Failed;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) KeyringAnswer pelodek_keyring_write_v2(const std::u16string& key,
                                                                                         const std::u16string& value,
                                                                                         int waitMs) {
  auto* job = new QKeychain::WritePasswordJob(kService);
  job->setInsecureFallback(false);
  job->setKey(toQString(key));
  job->setTextData(toQString(value));
  return finish(job, waitMs, [](QKeychain::WritePasswordJob&) {});
}

extern "C" __attribute__((visibility("default"))) KeyringAnswer pelodek_keyring_read_v2(const std::u16string& key,
                                                                                        std::u16string& value,
                                                                                        int waitMs) {
  auto* job = new QKeychain::ReadPasswordJob(kService);
  job->setInsecureFallback(false);
  job->setKey(toQString(key));
  return finish(job, waitMs, [&value](QKeychain::ReadPasswordJob& done) { value = toU16(done.textData()); });
}
