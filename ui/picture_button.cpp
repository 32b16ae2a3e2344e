// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_button.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "ui/toolbar_pictures.h"

namespace {
// The picture drawn at build time for the picture file :/icons/<name>.svg; null when there is none.
QImage drawnPicture(const QString& pictureFile) {
  for (const ToolbarPicture& p : kToolbarPictures) {
    const QString file = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(p.name.data(), p.name.size()));
    if (file == pictureFile) {
      return QImage(reinterpret_cast<const uchar*>(p.pixels.data()), kToolbarPictureWidth, kToolbarPictureHeight,
                    QImage::Format_ARGB32_Premultiplied);
    }
  }
  return {};
}
}  // namespace

PictureButton::PictureButton(const QString& pictureFile, const QString& tooltip, QWidget* parent)
    : QAbstractButton(parent), pictureFile_(pictureFile) {
  setToolTip(tooltip);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(24, 22);
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // At one device pixel per pixel the picture drawn at build time is what the SVG would draw.
  if (devicePixelRatio() == 1 && size() == QSize(kToolbarPictureWidth, kToolbarPictureHeight)) {
    if (drawn_.isNull()) drawn_ = drawnPicture(pictureFile_);
  }
  if (!drawn_.isNull()) {
    painter.drawImage(0, 0, drawn_);
  } else {
    if (picture_.isNull()) picture_ = QIcon(pictureFile_);
    picture_.paint(&painter, rect());
  }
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
