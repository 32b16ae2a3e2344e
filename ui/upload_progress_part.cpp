// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/upload_progress_part.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QToolButton>

#include "platform/qt_text.h"

namespace {

// Runs an upload on a worker thread and shows its state in the status bar. run keeps the caption,
// the progress pointer and done, then starts the worker; a timer on the window's thread meanwhile
// redraws the label from the shared progress. When the work returns, finish is posted to the
// window's thread, where it joins the worker, hides the part and calls done.
constexpr char16_t kSending[] = u"%1 転送中： %2 / %3 ﾊﾞｲﾄ";
// Every byte taken, the server's word that the page is stored still to come.
constexpr char16_t kAwaitingAnswer[] = u"（ｻｰﾊﾞの応答待ち）";
constexpr char16_t kConnecting[] = u"%1 接続中…";
constexpr char16_t kCancelling[] = u"%1 中止しています…";
constexpr char16_t kCancel[] = u"ｷｬﾝｾﾙ";
constexpr int kRefreshMs = 100;

QString statusText(const std::u16string& caption, const TransferProgress& progress) {
  const QString name = toQString(caption);
  // Checked first, so a cancelled upload no longer shows byte counts.
  if (progress.cancelled) return toQString(kCancelling).arg(name);
  const int64_t total = progress.bytesTotal;
  if (total <= 0) return toQString(kConnecting).arg(name);
  const int64_t done = progress.bytesDone;
  const QLocale numbers(QLocale::Japanese, QLocale::Japan);
  // One arg call fills all three places in a single pass, so a caption containing "%2" is not
  // itself filled in.
  const QString text = toQString(kSending).arg(name, numbers.toString(static_cast<qlonglong>(done)),
                                               numbers.toString(static_cast<qlonglong>(total)));
  return done >= total ? text + toQString(kAwaitingAnswer) : text;
}

}  // namespace

UploadProgressPart::UploadProgressPart(QStatusBar* bar)
    : QWidget(bar), status_(new QLabel(this)), cancel_(new QToolButton(this)) {
  setObjectName(QStringLiteral("uploadProgress"));
  status_->setObjectName(QStringLiteral("uploadStatus"));
  cancel_->setObjectName(QStringLiteral("uploadCancel"));
  cancel_->setText(toQString(kCancel));
  cancel_->setFocusPolicy(Qt::NoFocus);
  cancel_->setAutoRaise(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(status_);
  layout->addWidget(cancel_);
  connect(cancel_, &QToolButton::clicked, this, [this] {
    if (progress_) progress_->cancelled = true;
    refresh();
  });
  connect(&refresh_, &QTimer::timeout, this, &UploadProgressPart::refresh);
  bar->addWidget(this);
  hide();
}

UploadProgressPart::~UploadProgressPart() { cancelAndWait(); }

void UploadProgressPart::run(const std::u16string& caption, TransferProgress& progress, std::function<void()> work,
                             std::function<void()> done) {
  caption_ = caption;
  // Kept by pointer: the caller's progress must live until finish clears it.
  progress_ = &progress;
  done_ = std::move(done);
  refresh();
  show();
  refresh_.start(kRefreshMs);
  worker_ = std::thread([this, work = std::move(work)] {
    work();
    // Widgets belong to the window's thread, so the worker posts finish instead of calling it.
    // Until that runs, running() stays true.
    QMetaObject::invokeMethod(this, &UploadProgressPart::finish, Qt::QueuedConnection);
  });
}

// Setting the flag does not end the thread by itself. The loop keeps handling events because
// finish arrives as one; a plain join here would leave it undelivered.
void UploadProgressPart::cancelAndWait() {
  if (!running()) return;
  progress_->cancelled = true;
  QEventLoop loop;
  while (running()) loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void UploadProgressPart::refresh() {
  if (progress_) status_->setText(statusText(caption_, *progress_));
}

// The worker has returned: it only has to end.
void UploadProgressPart::finish() {
  worker_.join();
  refresh_.stop();
  hide();
  progress_ = nullptr;
  // Moved out before the call, so done may itself start another run without its new done_ being
  // overwritten.
  const std::function<void()> done = std::move(done_);
  done_ = nullptr;
  if (done) done();
}
