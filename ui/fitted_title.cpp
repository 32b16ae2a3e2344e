// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitted_title.h"

#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QStyle>
#include <limits>

#include "core/title_elision.h"
#include "platform/qt_text.h"
#include "ui/drawn_texts.h"

namespace {
// Whether the window's title bar draws title as it is: the window and then its style each cut a title
// to room of their own reckoning, margins included.
bool drawnWhole(QMdiSubWindow& window, const QString& title) {
  window.setWindowTitle(title);
  DrawnTexts device(window.size());
  const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  window.render(&device, QPoint(), QRegion(0, 0, window.width(), 2 * bar), QWidget::DrawWindowBackground);
  // Text of several scripts comes in one piece for each font that draws it.
  return device.texts().join(QString()).contains(title);
}
}  // namespace

QString fittedTitle(const QFontMetrics& metrics, const std::u16string& caption, int width) {
  return toQString(elideKeepingFileName(caption, width, [&metrics](std::u16string_view text) {
    return metrics.horizontalAdvance(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
  }));
}

QString fittedTitle(QMdiSubWindow& window, const std::u16string& caption) {
  // Maximised, the window draws no title bar: the main window's caption shows the title.
  if (window.isMaximized()) return toQString(caption);
  const QString shown = window.windowTitle();
  const std::u16string fitted = elideKeepingFileName(caption, 0, [&](std::u16string_view text) {
    return drawnWhole(window, QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())))
               ? 0
               : std::numeric_limits<int>::max();
  });
  window.setWindowTitle(shown);
  return toQString(fitted);
}
