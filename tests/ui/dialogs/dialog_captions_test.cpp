// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "ui/dialogs/frm_fnd.h"
#include "ui/windowed_program.h"

namespace {

// Compares the pixel width of captions in the program's dialogs with the room their controls leave
// for them. The test opens the dialogs, collects their windows and passes each child widget to
// roomAndCaption, which measures with that widget's own font and style. Access-key marks are not
// drawn, so they are removed before measuring: "検索(&F)" counts as "検索(F)", and "&&" as the one
// ampersand it displays.
QString shown(QString caption) { return caption.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// A caption of several lines needs only the room of its longest one: "ab\nabcd" is as wide as
// "abcd".
int widestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// The room a control leaves for its caption, and the width the caption is drawn with; {0, 0} without one.
std::pair<int, int> roomAndCaption(QWidget& w) {
  const QStyle* style = w.style();
  const QFontMetrics metrics = w.fontMetrics();
  // A label without text fails this test and the casts below, and so ends at {0, 0}.
  if (auto* label = qobject_cast<QLabel*>(&w); label && !label->text().isEmpty()) {
    return {label->contentsRect().width(), widestLine(metrics, label->text())};
  }
  if (auto* check = qobject_cast<QCheckBox*>(&w)) {
    // The box and the gap after it take their share of the width before the caption starts.
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w);
    return {w.width() - indicator, metrics.horizontalAdvance(shown(check->text()))};
  }
  if (auto* option = qobject_cast<QRadioButton*>(&w)) {
    const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &w) +
                          style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &w);
    return {w.width() - indicator, metrics.horizontalAdvance(shown(option->text()))};
  }
  if (auto* button = qobject_cast<QPushButton*>(&w)) {
    // The frame is on both sides, hence twice its width.
    return {w.width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &w),
            metrics.horizontalAdvance(shown(button->text()))};
  }
  if (auto* frame = qobject_cast<QGroupBox*>(&w)) return {w.width(), metrics.horizontalAdvance(frame->title())};
  return {0, 0};
}

}  // namespace

// Every dialog of the program, in the substitute fonts: no caption is cut off by its control.
TEST(DialogCaptions, NoControlsCaptionIsWiderThanTheControl) {
  WindowedProgram p;
  p.openPad(u"text");
  std::vector<QWidget*> dialogs;
  for (const Dialog d : {Dialog::Net, Dialog::Tag, Dialog::Stl1, Dialog::Stl2, Dialog::Ver}) {
    // The dialogs stay open while the next one is shown, so a new one is recognised by being
    // visible and missing from this snapshot.
    const QWidgetList before = QApplication::topLevelWidgets();
    p.mainWindow.showDialog(d);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && !before.contains(w)) dialogs.push_back(w);
    }
  }
  p.mainWindow.showFindDialog({});
  dialogs.push_back(p.mainWindow.findChild<frmFnd*>());
  // Five from the loop and the find dialog. Without this, one that failed to open would drop out
  // of the check unnoticed.
  ASSERT_EQ(dialogs.size(), 6u);

  int captions = 0;
  for (QWidget* dialog : dialogs) {
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
      const auto [room, caption] = roomAndCaption(*control);
      // No caption, or a kind of widget that is not measured; it must not add to the count.
      if (caption == 0) continue;
      ++captions;
      EXPECT_LE(caption, room) << dialog->windowTitle().toStdString() << ": " << control->metaObject()->className();
    }
  }
  // Keeps the test from passing because hardly anything was measured.
  EXPECT_GT(captions, 60);
}
