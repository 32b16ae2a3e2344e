// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <memory>

#include "core/failure.h"
#include "platform/qt_text.h"

namespace {
// Prints plain text as wrapped rows, to the default printer or, when a path is set, into a PDF
// file. printText prepares printer, painter and font, then lays out each line from splitLines on
// its own. Its nextRow gives every row its height on the page and starts new pages. Fonts are
// measured against the printer, so lengths are in its pixels.
constexpr double kTwipsPerInch = 1440.0;

// The text's lines: CR LF, CR alone and LF alone each end one.
QStringList splitLines(const QString& text) {
  QString unified = text;
  // The pairs go first; otherwise the next step would turn each CR LF into two line ends.
  unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = unified.split(QLatin1Char('\n'));
  if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();  // the last line end opens no line
  return lines;
}
}  // namespace

void QtPrinter::printText(const PrintFont& font, int32_t marginTwips, const std::u16string& text) {
  std::unique_ptr<QPrinter> printer;
  if (pdfPath_.empty()) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw Failure(u"通常使うプリンタが見つかりません。");
    printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  } else {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdfPath_));
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  }
  printer->setDocName(QStringLiteral("Pelodek"));

  // Declared after printer, so that a Failure thrown below destroys the painter while its device
  // still exists.
  QPainter painter;
  if (!painter.begin(printer.get())) throw Failure(u"印刷を開始できません。");

  QFont printFont(toQString(font.name));
  if (font.size > 0) printFont.setPointSizeF(font.size);
  printFont.setBold(font.bold);
  printFont.setItalic(font.italic);
  painter.setFont(printFont);

  // The painter's origin is the printable area's corner; the same margin stands on all four sides.
  const double margin = marginTwips * printer->resolution() / kTwipsPerInch;
  const QRectF area(QPointF(0, 0), printer->pageLayout().paintRectPixels(printer->resolution()).size());
  // At least one pixel, even when the two margins together are wider than the page.
  const double width = std::max(area.width() - 2 * margin, 1.0);
  const double bottom = area.height() - margin;
  const double lineHeight = QFontMetricsF(printFont, printer.get()).lineSpacing();

  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  double y = margin;
  // Returns the top of the next row. With margin 100, bottom 900 and rows of 150, rows start at
  // 100, 250, 400, 550 and 700; the sixth would end at 1000 and opens a new page. The test y >
  // margin lets a row too tall for the page print anyway, without a blank page before it.
  const auto nextRow = [&] {
    if (y + lineHeight > bottom && y > margin) {
      if (!printer->newPage()) throw Failure(u"印刷を続けられません。");
      y = margin;
    }
    const double top = y;
    y += lineHeight;
    return top;
  };
  for (const QString& line : splitLines(toQString(text))) {
    QTextLayout layout(line, printFont, printer.get());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
      row.setLineWidth(width);
      // Rows stay at the origin because draw adds the real place, so the rows of one long line can
      // fall on different pages.
      row.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (layout.lineCount() == 0) nextRow();  // an empty line still takes its height
    for (int i = 0; i < layout.lineCount(); ++i) layout.lineAt(i).draw(&painter, QPointF(margin, nextRow()));
  }
  // Ended by hand, since the painter's destructor could not report a failure.
  if (!painter.end()) throw Failure(u"印刷を完了できません。");
}
