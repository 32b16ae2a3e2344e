// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPixmap>
#include <QPointF>
#include <QWidget>
#include <string_view>

#include "core/memory_edit_buffer.h"

// txtChk: shows the tag check's upper-cased copy as far as it has been reduced. Only the beginning of the
// copy fits in the box, so only that much is laid out: filling the box costs no more than copying the text,
// however long it is. The copy is drawn into a picture once, which the paints then copy.
class QPainter;

class ScratchBox : public QWidget {
  Q_OBJECT
 public:
  explicit ScratchBox(QWidget* parent = nullptr);
  EditBuffer& buffer() { return buffer_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  // Draws the copy into picture_ at the box's size, unless picture_ holds it at that size already.
  void preparePicture();
  // Draws one line of the copy wrapped to lineWidth at at, as far as room reaches; the height it took.
  qreal drawLine(QPainter& painter, std::u16string_view line, QPointF at, qreal lineWidth, qreal room) const;

  MemoryEditBuffer buffer_;
  QPixmap picture_;  // null when the text has changed since it was drawn
};
