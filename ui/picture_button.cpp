#include "ui/picture_button.h"

#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(const QString& pictureFile, const QString& tooltip, QWidget* parent)
    : QAbstractButton(parent), pictureFile_(pictureFile) {
  setToolTip(tooltip);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(24, 22);
}

void PictureButton::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) picture_ = QIcon(pictureFile_);
  QPainter painter(this);
  picture_.paint(&painter, rect());
  if (border_) {
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void PictureButton::mousePressEvent(QMouseEvent* e) {
  border_ = true;
  update();
  QAbstractButton::mousePressEvent(e);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* e) {
  border_ = false;
  repaint();  // the border is gone before the click's command runs
  QAbstractButton::mouseReleaseEvent(e);
}
