// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialogs/frm_stl1.h"
#include "ui/dialogs/frm_stl2.h"
#include "ui/dialogs/frm_tag.h"
#include "ui/windowed_program.h"

namespace {

// Checks where the keyboard focus starts in a dialog, the order in which Tab moves it, and where
// dialogs open relative to the main window. shownActive opens a dialog and activates it, because
// QApplication::focusWidget reports a widget only in the active window; it returns null if the
// dialog is not found, so tests assert on it first. From that starting focus tabStops presses Tab
// and records the stops, which are compared with an expected round trip.
template <class T>
T* shownActive(frmMDI& mainWindow, Dialog d) {
  mainWindow.showDialog(d);
  T* dialog = mainWindow.findChild<T*>();
  if (!dialog) return nullptr;
  QApplication::setActiveWindow(dialog);
  (void)QTest::qWaitForWindowActive(dialog);
  return dialog;
}

// Where Tab takes the focus, from the focus at the start round to it again: the focus and count Tabs.
std::vector<QWidget*> tabStops(std::size_t count) {
  // The start is recorded too, so the result has count + 1 entries: three Tabs give four. A widget
  // must hold the focus throughout, as each key is sent to the one focused at that moment.
  std::vector<QWidget*> order{QApplication::focusWidget()};
  for (std::size_t i = 0; i < count; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget());
  }
  return order;
}

}  // namespace

TEST(DialogFocus, StyleKindOpensOnTheSelectedKindAndTabsToOkAndCancel) {
  WindowedProgram p;
  p.openPad(u"x");
  auto* d = shownActive<frmStl1>(p.mainWindow, Dialog::Stl1);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->optTyp(4)->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), d->optTyp(4));
  // Only the checked button of a radio group is a Tab stop, so three Tabs pass OK and Cancel and
  // arrive back at it.
  EXPECT_EQ(tabStops(3), (std::vector<QWidget*>{d->optTyp(4), d->cmdOk(), d->cmdCancel(), d->optTyp(4)}));

  // Space on the first focus keeps the selected kind; an arrow moves the choice and the tab stop with it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(d->optTyp(4)->isChecked());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_TRUE(d->optTyp(3)->isChecked());
  EXPECT_EQ(tabStops(3), (std::vector<QWidget*>{d->optTyp(3), d->cmdOk(), d->cmdCancel(), d->optTyp(3)}));
}

TEST(DialogFocus, PropertiesOpenOnTheSelectedTagAndTabInReadingOrder) {
  WindowedProgram p;
  p.openPad(u"x");
  auto* d = shownActive<frmStl2>(p.mainWindow, Dialog::Stl2);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->optTag(1)->isChecked());  // P
  std::vector<QWidget*> expected{d->optTag(1), d->txtTag()};
  // Each property adds two stops, its check box and then its text box.
  for (int i = 0; i < kStylePropertyCount; ++i) expected.insert(expected.end(), {d->chkPrp(i), d->txtPrp(i)});
  expected.insert(expected.end(), {d->cmdOk(), d->cmdCancel(), d->optTag(1)});
  // The list names the starting widget at both ends, so the number of Tabs is one less than its
  // length.
  EXPECT_EQ(tabStops(expected.size() - 1), expected);
}

TEST(DialogFocus, DialogsWithoutAPlaceOpenOverTheMainWindow) {
  WindowedProgram p;
  p.openPad(u"x");
  p.mainWindow.move(200, 150);
  // Read after the move, so that it is the centre the dialogs are measured against.
  const QPoint middle = p.mainWindow.frameGeometry().center();
  for (const Dialog d : {Dialog::Tag, Dialog::Stl1, Dialog::Stl2}) {
    const QWidgetList before = QApplication::topLevelWidgets();
    p.mainWindow.showDialog(d);
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && !before.contains(w)) shown = w;
    }
    ASSERT_NE(shown, nullptr);
    const QPoint off = shown->frameGeometry().center() - middle;
    // The distance is horizontal plus vertical: 5 and 3 pixels off still pass, 5 and 4 do not.
    EXPECT_LE(off.manhattanLength(), 8) << shown->windowTitle().toStdString();
    p.mainWindow.closeDialog(d);
  }
}
