// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/closing_click.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Whether the event lets go of a held button over it, which is what clicks it.
bool letsGoOver(const QAbstractButton& button, const QEvent& e) {
  if (e.type() == QEvent::MouseButtonRelease) {
    const auto& mouse = static_cast<const QMouseEvent&>(e);
    return button.isDown() && mouse.button() == Qt::LeftButton && button.rect().contains(mouse.position().toPoint());
  }
  if (e.type() == QEvent::KeyRelease) {
    const auto& key = static_cast<const QKeyEvent&>(e);
    return button.isDown() && (key.key() == Qt::Key_Space || key.key() == Qt::Key_Select) && !key.isAutoRepeat();
  }
  return false;
}

class ClosingClick : public QObject {
 public:
  explicit ClosingClick(QMessageBox& box) : QObject(&box), box_(box) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == &box_) {
      if (e->type() == QEvent::Show) box_.setUpdatesEnabled(true);
      return false;
    }
    // Not a plain cast: a button being destroyed gets events too, and is no longer one.
    const auto* button = qobject_cast<const QAbstractButton*>(o);
    if (button && letsGoOver(*button, *e)) {
      box_.setUpdatesEnabled(false);
      QTimer::singleShot(0, &box_, [box = &box_] { box->setUpdatesEnabled(true); });
    }
    return false;
  }

 private:
  QMessageBox& box_;
};

}  // namespace

void skipRepaintBeforeClose(QMessageBox& box) {
  auto* filter = new ClosingClick(box);
  box.installEventFilter(filter);
  for (QAbstractButton* button : box.buttons()) button->installEventFilter(filter);
}
