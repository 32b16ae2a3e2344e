/*
 * Runs slow work on a second thread while a nested event loop keeps the calling thread drawing.
 * Both sides share one TransferProgress: a timer turns its byte counts into the label text, and
 * Cancel or closing the box sets its flag. The flag only asks; the wait ends when work returns.
 */
#include "ui/progress_dialog.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <thread>

#include "platform/qt_text.h"

namespace {

constexpr char16_t kSending[] = u"転送中： %1 / %2 ﾊﾞｲﾄ";
constexpr char16_t kConnecting[] = u"接続中…";
constexpr char16_t kCancelling[] = u"中止しています…";
constexpr char16_t kCancel[] = u"ｷｬﾝｾﾙ";
constexpr int kRefreshMs = 100;

// The cancel flag is tested first, so a later timer tick cannot bring the byte counts back. A
// total of 0 or less reads as still connecting; otherwise 1234567 is shown as 1,234,567.
QString statusText(const TransferProgress& progress) {
  if (progress.cancelled) return toQString(kCancelling);
  const int64_t total = progress.bytesTotal;
  if (total <= 0) return toQString(kConnecting);
  const QLocale numbers(QLocale::Japanese, QLocale::Japan);
  return toQString(kSending).arg(numbers.toString(static_cast<qlonglong>(progress.bytesDone)),
                                 numbers.toString(static_cast<qlonglong>(total)));
}

}  // namespace

void runBehindProgressDialog(QWidget* parent, const std::u16string& caption, TransferProgress& progress,
                             const std::function<void()>& work) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("progressDialog"));
  dialog.setWindowTitle(toQString(caption));
  dialog.setModal(true);
  // Closing the box is asking to cancel; the dialog goes only when the work has ended.
  auto* status = new QLabel(statusText(progress), &dialog);
  status->setObjectName(QStringLiteral("progressStatus"));
  status->setMinimumWidth(280);
  auto* cancel = new QPushButton(toQString(kCancel), &dialog);
  cancel->setObjectName(QStringLiteral("progressCancel"));
  // Otherwise Enter would press the button and cancel the work.
  cancel->setAutoDefault(false);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(status);
  layout->addWidget(cancel, 0, Qt::AlignRight);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
    progress.cancelled = true;
    status->setText(statusText(progress));
  });
  QObject::connect(&dialog, &QDialog::rejected, &dialog, [&] { progress.cancelled = true; });

  QTimer refresh;
  QObject::connect(&refresh, &QTimer::timeout, &dialog, [&] { status->setText(statusText(progress)); });
  refresh.start(kRefreshMs);

  QEventLoop loop;
  std::thread worker([&] {
    work();
    // Queued, so that a quit posted before exec starts is still delivered once the loop runs.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  dialog.show();
  loop.exec();
  // The thread may still be finishing after it posts the quit, and must be joined before it is
  // destroyed.
  worker.join();
  refresh.stop();
  dialog.hide();
}
