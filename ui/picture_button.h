// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAbstractButton>
#include <QIcon>
#include <QImage>

// A toolbar picture button: 24 x 22 pixels, no border at rest, a thin single border while the mouse
// button is down; the click comes after the release. It never takes the focus. It paints the picture drawn
// from its file at build time; at another device pixel ratio the picture file is read when the button is
// first painted.
class PictureButton : public QAbstractButton {
  Q_OBJECT
 public:
  PictureButton(const QString& pictureFile, const QString& tooltip, QWidget* parent = nullptr);
  bool hasBorder() const { return border_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QString pictureFile_;
  QImage drawn_;
  QIcon picture_;
  bool border_ = false;
};
