// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/after_paint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
// An event filter that belongs to the painted widget and serves once: it lets the first paint
// event through, queues the work behind it and deletes itself.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget& painted, QObject& context, std::function<void()> work)
      : QObject(&painted), context_(&context), work_(std::move(work)) {
    painted.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    watched->removeEventFilter(this);
    // The filter sees the event before the widget paints, so the zero timer lets that paint finish
    // first. With context as receiver, the work is dropped if context goes before the timer fires.
    if (context_) QTimer::singleShot(0, context_, std::move(work_));
    deleteLater();
    return false;
  }

 private:
  QPointer<QObject> context_;
  std::function<void()> work_;
};
}  // namespace

void runAfterNextPaint(QWidget& painted, QObject& context, std::function<void()> work) {
  new PaintWatch(painted, context, std::move(work));
}
