// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/focus_return.h"

#include <QEvent>
#include <QTimer>

namespace {
// The widget given the focus back by a box that has gone, while its window waits to be activated: no widget
// has the focus then, and a box shown meanwhile gives the focus back to this one.
QPointer<QWidget>& awaitingActivation() {
  static QPointer<QWidget> widget;
  return widget;
}
}  // namespace

FocusReturn::FocusReturn(Activation activation) : widget_(QApplication::focusWidget()), activation_(activation) {
  if (!widget_) widget_ = awaitingActivation();
}

FocusReturn::~FocusReturn() {
  QWidget* widget = widget_;
  if (activation_ == Activation::AtOnce) {
    giveFocusBack(widget);
    return;
  }
  if (!widget || !widget->isVisible()) return;
  widget->setFocus(Qt::ActiveWindowFocusReason);
  if (widget->isActiveWindow()) return;
  awaitingActivation() = widget;
  QTimer::singleShot(0, widget, [widget] {
    if (awaitingActivation() == widget) awaitingActivation() = nullptr;
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != widget->window()) return;
    const QWidget* now = QApplication::activeWindow();
    // A widget of the window given the focus meanwhile keeps it.
    QWidget* focus = widget->window()->focusWidget();
    if (!now || !now->isVisible()) giveFocusBack(focus ? focus : widget);
  });
}

void FocusReturn::giveFocusBack(QWidget* widget) {
  if (!widget || !widget->isVisible()) return;
  widget->window()->activateWindow();
  widget->setFocus(Qt::ActiveWindowFocusReason);
}

namespace {
class FocusReturnOnClose : public QObject {
 public:
  explicit FocusReturnOnClose(QWidget& dialog) : QObject(&dialog), widget_(QApplication::focusWidget()) {
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* dialog = static_cast<QWidget*>(watched);
    // Closing sees the dialog still active; hiding without a close may come after it has lost the focus.
    if ((e->type() == QEvent::Close || e->type() == QEvent::Hide) && dialog->isActiveWindow() && !pending_) {
      pending_ = true;
      // Once the window system has had its say: a window that it activated meanwhile keeps the focus.
      const QWidget* closed = dialog;
      QTimer::singleShot(0, qApp, [closed, back = widget_] {
        const QWidget* now = QApplication::activeWindow();
        if (!now || now == closed || !now->isVisible()) FocusReturn::giveFocusBack(back);
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> widget_;
  bool pending_ = false;
};
}  // namespace

void returnFocusOnClose(QWidget& dialog) { new FocusReturnOnClose(dialog); }
