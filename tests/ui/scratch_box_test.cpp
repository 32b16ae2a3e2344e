// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <string>

#include "ui/scratch_box.h"

namespace {

// The box's picture of a text of one line, drawn the plain way: the whole line laid out.
QImage wholeLineDrawn(const ScratchBox& box, const std::u16string& line) {
  QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.fillRect(image.rect(), QColor(0x00, 0xff, 0x00));
  painter.setPen(QColor(0x00, 0x00, 0xff));
  QTextLayout layout(QString::fromStdU16String(line), box.font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal used = 0;
  for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
    row.setLineWidth(box.width() - 8);
    row.setPosition(QPointF(0, used));
    used += row.height();
  }
  layout.endLayout();
  layout.draw(&painter, QPointF(4, 4));
  return image;
}

}  // namespace

TEST(ScratchBox, DrawsALongLineAsTheWholeLineLaidOutWouldBe) {
  struct Case {
    const char* name;
    std::u16string line;
  };
  std::u16string words;
  for (int i = 0; words.size() < 40000; ++i)
    words += std::u16string(static_cast<size_t>(1 + i % 9), u'A' + i % 26) + u' ';
  const Case cases[] = {
      {"words", words},
      // What the nested worst case leaves: one line without a place to break between words.
      {"no word breaks", std::u16string(30000, u'>') + u"X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchBox box;
    // Large enough to show more of the line than the box lays out at its first try.
    box.resize(1500, 1100);
    box.buffer().setText(c.line);
    const QImage drawn = box.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(drawn, wholeLineDrawn(box, c.line));
  }
}
