// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/outer_geometry.h"

#include <QEvent>
#include <QWidget>

namespace {

// The frame's thickness on each side; all zero while the window has no frame yet.
QMargins frameOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// Waits for the window manager's frame and then applies the outer rectangle once more.
class OuterGeometryKeeper : public QObject {
 public:
  // Being the window's child, the keeper goes with it even if no frame ever arrives.
  OuterGeometryKeeper(QWidget& window, const QRect& outer, WindowSizing sizing, QSize leastClient)
      : QObject(&window), window_(window), outer_(outer), sizing_(sizing), leastClient_(leastClient) {
    window.installEventFilter(this);
  }

  // An outer size of 400 by 300 with a frame of 8 left, right and below and 30 above leaves a
  // client of 384 by 262, raised to leastClient where smaller.
  void apply() {
    const QMargins frame = frameOf(window_);
    const QSize client = (outer_.size().shrunkBy(frame)).expandedTo(leastClient_);
    if (sizing_ == WindowSizing::Fixed) {
      window_.setFixedSize(client);
    } else {
      window_.resize(client);
    }
    window_.move(outer_.topLeft());  // a top-level window's position is that of its frame
    appliedFrame_ = frame;
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
        if (const QMargins frame = frameOf(window_); frame != appliedFrame_ && !frame.isNull()) {
          apply();
          window_.removeEventFilter(this);
          // Deleted later because its own filter is still running.
          deleteLater();
        }
        break;
      default: break;
    }
    // The window still receives every event.
    return false;
  }

 private:
  QWidget& window_;
  QRect outer_;
  WindowSizing sizing_;
  QSize leastClient_;
  QMargins appliedFrame_;
};

}  // namespace

void setOuterGeometry(QWidget& window, const QRect& outer, WindowSizing sizing, QSize leastClient) {
  (new OuterGeometryKeeper(window, outer, sizing, leastClient))->apply();
}

// Hidden children and separate windows do not count. A QRect's right edge is its last pixel, hence
// the + 1: children reaching pixel 99 with a margin of 8 give 108.
QSize clientHoldingChildren(const QWidget& window, int margin) {
  QRect all;
  for (const QObject* child : window.children()) {
    if (const auto* w = qobject_cast<const QWidget*>(child); w && !w->isWindow() && !w->isHidden()) {
      all |= w->geometry();
    }
  }
  return {all.right() + 1 + margin, all.bottom() + 1 + margin};
}

void centreOver(QWidget& window, const QWidget& owner) {
  // Sized first, since centring uses the final size: 200 by 100 over a centre at (500, 400) goes
  // to (400, 350).
  window.adjustSize();
  const QRect over = owner.frameGeometry();
  window.move(over.center() - QPoint(window.width() / 2, window.height() / 2));
}
