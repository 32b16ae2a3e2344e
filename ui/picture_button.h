#pragma once
#include <QAbstractButton>
#include <QIcon>

// A toolbar picture button: 24 x 22 pixels, no border at rest, a thin single border while the mouse
// button is down; the click comes after the release. It never takes the focus.
class PictureButton : public QAbstractButton {
  Q_OBJECT
 public:
  PictureButton(const QIcon& picture, const QString& tooltip, QWidget* parent = nullptr);
  bool hasBorder() const { return border_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QIcon picture_;
  bool border_ = false;
};
