// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scratch_box.h"

#include <QPainter>
#include <QTextLayout>

#include "platform/qt_text.h"
#include "ui/twips.h"

namespace {
constexpr int kMargin = 4;
// Enough for the lines a box of ordinary size shows.
constexpr size_t kFirstTake = 2048;
const QColor kBackground(0x00, 0xff, 0x00);
const QColor kText(0x00, 0x00, 0xff);
}  // namespace

ScratchBox::ScratchBox(QWidget* parent) : QWidget(parent) {
  // The box paints all of itself, so the text box it lies over need not be painted first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QFont font(QStringLiteral("System"));
  font.setPointSizeF(13.5);
  setFont(font);
  setGeometry(twipsToPixels(7680), twipsToPixels(600), twipsToPixels(1575), twipsToPixels(1095));
  hide();
  // The check writes its copy into the box while it is hidden and the user is reading a message, so the
  // picture is drawn then and showing the box only copies it; a copy written into the shown box is painted
  // at once, before the next message box is built.
  buffer_.Change = [this] {
    picture_ = QPixmap();
    if (isVisible())
      repaint();
    else
      preparePicture();
  };
}

void ScratchBox::paintEvent(QPaintEvent*) {
  preparePicture();
  QPainter(this).drawPixmap(0, 0, picture_);
}

void ScratchBox::hideEvent(QHideEvent*) {
  // The box comes back only for the next check, with a copy of its own: the picture is not kept for it.
  picture_ = QPixmap();
}

void ScratchBox::preparePicture() {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  if (!picture_.isNull() && picture_.size() == pixels && picture_.devicePixelRatio() == ratio) return;
  picture_ = QPixmap(pixels);
  picture_.setDevicePixelRatio(ratio);
  QPainter painter(&picture_);
  painter.fillRect(rect(), kBackground);
  painter.setPen(kText);
  const std::u16string text = buffer_.Text();
  const qreal lineWidth = width() - 2 * kMargin;
  qreal y = kMargin;
  // Line by line, each wrapped to the box's width, until the box is full.
  for (size_t from = 0; from <= text.size() && y < height();) {
    size_t end = text.find_first_of(u"\r\n", from);
    if (end == std::u16string::npos) end = text.size();
    y += drawLine(painter, std::u16string_view(text).substr(from, end - from), QPointF(kMargin, y), lineWidth,
                  height() - y);
    if (end == text.size()) break;
    from = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
  }
}

qreal ScratchBox::drawLine(QPainter& painter, std::u16string_view line, QPointF at, qreal lineWidth, qreal room) const {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // A long line is laid out only as far as the box shows it: a beginning of it, taken longer until its
  // wrapped lines pass the bottom with text to spare, so every line shown wraps where the whole one would.
  for (size_t take = std::min(line.size(), kFirstTake);; take = std::min(line.size(), 2 * take)) {
    QTextLayout layout(QString::fromRawData(reinterpret_cast<const QChar*>(line.data()), static_cast<qsizetype>(take)),
                       font());
    layout.setTextOption(option);
    // Keeps the shaped glyphs of the layout for drawing it, which would shape the line again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal used = 0;
    size_t laid = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
      row.setLineWidth(lineWidth);
      row.setPosition(QPointF(0, used));
      used += row.height();
      laid = static_cast<size_t>(row.textStart()) + static_cast<size_t>(row.textLength());
      if (used >= room) break;
    }
    layout.endLayout();
    if (take == line.size() || (used >= room && laid < take)) {
      layout.draw(&painter, at);
      return used;
    }
  }
}
