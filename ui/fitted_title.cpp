#include "ui/fitted_title.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

#include "core/title_elision.h"
#include "platform/qt_text.h"

namespace {
// The width of the title bar's label, asked of the style as the window asks it when it paints.
int labelWidth(const QMdiSubWindow& window, const QString& title) {
  QStyleOptionTitleBar option;
  option.initFrom(&window);
  option.subControls = QStyle::SC_All;
  option.titleBarFlags = window.windowFlags();
  option.titleBarState = static_cast<int>(window.windowState());
  option.text = title;
  const int border = window.windowFlags() & Qt::FramelessWindowHint ? 0 : 4;
  const int height = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window);
  option.rect = QRect(border, border, window.width() - 2 * border, height - border);
  return window.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, &window).width();
}
}  // namespace

QString fittedTitle(const QFontMetrics& metrics, const std::u16string& caption, int width) {
  return toQString(elideKeepingFileName(caption, width, [&metrics](std::u16string_view text) {
    return metrics.horizontalAdvance(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
  }));
}

QString fittedTitle(const QMdiSubWindow& window, const std::u16string& caption) {
  // The title is drawn in the title bars' font; measured in the wider of it and the window's own, it is
  // never cut again when drawn.
  const QFontMetrics bar(QApplication::font("QMdiSubWindowTitleBar"));
  const QFontMetrics own(window.font());
  const QFontMetrics& wider = bar.averageCharWidth() >= own.averageCharWidth() ? bar : own;
  // A little room to spare for the style's rounding of the label.
  return fittedTitle(wider, caption, labelWidth(window, toQString(caption)) - 4);
}
