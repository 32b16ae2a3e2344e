// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/caption_fit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>

namespace {

// Widens controls whose captions do not fit, then moves the contents of frames clear of their
// titles. fitCaptions compares captionWidth with the present width of each control under the
// dialog, and only afterwards hands the group boxes to clearTitle. Sizes only grow, so a control
// with room to spare keeps its place in the design.
void clearTitle(QGroupBox& frame) {
  const int inside = frame.contentsRect().top();
  int top = frame.height();
  for (QWidget* child : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) top = std::min(top, child->y());
  // With the contents starting at 20 and the highest child at 16, cover is 4: all children move
  // down by 4, which keeps their spacing, and the frame grows by 4, which keeps the margin at its
  // bottom.
  const int cover = inside - top;
  if (cover <= 0) return;
  for (QWidget* child : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    child->move(child->x(), child->y() + cover);
  frame.resize(frame.width(), frame.height() + cover);
}

}  // namespace

int captionWidth(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    return label->text().isEmpty() ? 0 : label->sizeHint().width();
  }
  if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control)) {
    return control.sizeHint().width();
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
    // The style's own hint keeps a minimum width that has nothing to do with the caption.
    QString shown = button->text();
    // Drops the "&" that marks a shortcut and keeps one of a doubled pair, as the button draws
    // them: "(&F)" becomes "(F)", "A&&B" becomes "A&B".
    shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const QStyle* style = button->style();
    return button->fontMetrics().horizontalAdvance(shown) +
           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
  }
  if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
    return frame->title().isEmpty() ? 0 : frame->minimumSizeHint().width();
  }
  return 0;
}

void fitCaptions(QWidget& dialog) {
  for (QWidget* control : dialog.findChildren<QWidget*>()) {
    // A control without a caption gives 0, which never exceeds its width, so it is left alone.
    if (const int needed = captionWidth(*control); needed > control->width()) {
      control->resize(needed, control->height());
    }
  }
  for (QGroupBox* frame : dialog.findChildren<QGroupBox*>()) clearTitle(*frame);
}
