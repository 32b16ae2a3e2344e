#include "ui/scratch_box.h"

#include <QPainter>
#include <QTextLayout>

#include "platform/qt_text.h"
#include "ui/twips.h"

namespace {
constexpr int kMargin = 4;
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
  // The check changes the copy many times between two messages; the view follows once the event loop
  // runs, which a message box does.
  buffer_.Change = [this] { update(); };
}

void ScratchBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  painter.setPen(kText);
  const std::u16string text = buffer_.Text();
  const qreal lineWidth = width() - 2 * kMargin;
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  qreal y = kMargin;
  // Line by line, each wrapped to the box's width, until the box is full.
  for (size_t from = 0; from <= text.size() && y < height();) {
    size_t end = text.find_first_of(u"\r\n", from);
    if (end == std::u16string::npos) end = text.size();
    QTextLayout layout(
        QString::fromRawData(reinterpret_cast<const QChar*>(text.data() + from), static_cast<qsizetype>(end - from)),
        font());
    layout.setTextOption(option);
    // Keeps the shaped glyphs of the layout for drawing it, which would shape the line again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal used = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(lineWidth);
      line.setPosition(QPointF(0, used));
      used += line.height();
      if (y + used >= height()) break;
    }
    layout.endLayout();
    layout.draw(&painter, QPointF(kMargin, y));
    y += used;
    if (end == text.size()) break;
    from = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
  }
}
