// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <Qsci/qscilexer.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "ui/picture_button.h"
#include "ui/window_arrangement.h"
#include "ui/windowed_program.h"

namespace {
// Opens, sizes, arranges and closes document windows in the real main window, and checks the
// program's records, fonts and menus against what is on screen. A window is built ahead of need
// and waits hidden in the area, so some tests give the program idle time first and then look at
// what the next opening makes of it. Tests that close a window process the pending events before
// they look at the result.
QList<QMenu*> shownMenus(QMenuBar& bar) {
  QList<QMenu*> menus;
  for (QAction* a : bar.actions()) menus << a->menu();
  return menus;
}

// The next document window, once it waits in the area.
QMdiSubWindow* waitingWindow(QMdiArea& area) {
  // The window is built in idle time, so this polls for up to 100 × 10 ms, about a second. Null
  // means that none appeared.
  for (int i = 0; i < 100 && area.subWindowList().isEmpty(); ++i) QTest::qWait(10);
  return area.subWindowList().isEmpty() ? nullptr : area.subWindowList().front();
}
}  // namespace

TEST(DocumentWindow, EnterTakesTheSnapshotAndMarksOnlyItsDocument) {
  WindowedProgram p;
  // Opened first, so that a second document exists which Enter must leave unmarked.
  frmPad& other = p.openPad(u"other");
  frmPad& pad = p.openPad();
  pad.editor().setFocus();
  QTest::keyClicks(&pad.editor(), QStringLiteral("abc"));
  QTest::keyClick(&pad.editor(), Qt::Key_Return);

  // The snapshot is the state before the line break went in: "abc" with the caret behind it at 3,
  // while the text box already ends in CR LF.
  EXPECT_EQ(p.undo().text, u"abc");
  EXPECT_EQ(p.undo().caret, 3);
  EXPECT_EQ(pad.txtPad().Text(), u"abc\r\n");
  EXPECT_TRUE(p.app.documents.isChanged(pad));
  EXPECT_FALSE(p.app.documents.isChanged(other));
}

TEST(DocumentWindow, ClosingTheLastWindowHidesTheDocumentButtons) {
  WindowedProgram p;
  frmPad& first = p.openPad();
  frmPad& second = p.openPad();
  PictureButton* bold = p.mainWindow.button(TagButton{8});
  PictureButton* newFile = p.mainWindow.button(FileCommand::New);

  first.close();
  QApplication::processEvents();
  EXPECT_TRUE(bold->isVisible());
  // The record of document 1 outlives its window and is only flagged as closed.
  EXPECT_TRUE(p.app.documents.record(1)->closed());

  second.close();
  QApplication::processEvents();
  EXPECT_FALSE(bold->isVisible());
  EXPECT_TRUE(newFile->isVisible());
  // With both documents closed, numbering starts at 1 again.
  EXPECT_EQ(p.app.documents.reserveNumber(), 1);
}

TEST(DocumentWindow, LoadsAtItsSizeWithTheEditorFont) {
  WindowedProgram p;
  p.app.editorFont.name = u"Noto Sans Mono CJK JP";
  p.app.editorFont.size = 10.5f;
  p.app.editorFont.bold = true;
  frmPad& pad = p.openPad();
  // A maximised window would report the size of the area, not its own.
  pad.showNormal();
  EXPECT_EQ(pad.size(), QSize(640, 320));
  EXPECT_EQ(pad.textFont().name, u"Noto Sans Mono CJK JP");
  EXPECT_FLOAT_EQ(pad.textFont().size, 10.5f);
  EXPECT_FALSE(pad.textFont().bold);  // a new window takes name and size only
}

// The next window is built ahead while the program is idle; it still takes the font chosen after that.
TEST(DocumentWindow, TheNextWindowTakesTheEditorFontChosenAfterItWasBuilt) {
  WindowedProgram p;
  frmPad& first = p.openPad();
  // Idle time for the next window to be built while the old font is still set; without it the test
  // could pass on a window made after the change.
  QTest::qWait(50);
  p.app.editorFont.name = u"Noto Sans Mono CJK JP";
  p.app.editorFont.size = 10.5f;
  frmPad& second = p.openPad();
  EXPECT_NE(&second, &first);
  EXPECT_EQ(second.windowTitle(), QStringLiteral("無題_2"));
  EXPECT_EQ(second.textFont().name, u"Noto Sans Mono CJK JP");
  EXPECT_FLOAT_EQ(second.textFont().size, 10.5f);
  // The lexer keeps fonts of its own for drawing, so the size has to arrive there as well as in
  // textFont().
  EXPECT_DOUBLE_EQ(second.editor().lexer()->font(0).pointSizeF(), 10.5);
  EXPECT_EQ(p.mainWindow.activePad(), &second);
  EXPECT_EQ(p.mainWindow.pads().size(), 2);
}

TEST(DocumentWindow, TextBoxFillsTheClientAreaButKeepsItsSizeWhenMinimised) {
  WindowedProgram p;
  frmPad& pad = p.openPad();
  pad.showNormal();
  pad.resize(500, 300);
  QApplication::processEvents();
  // The reference for both later steps: minimising must leave the editor at this size, maximising
  // must make it wider.
  const QSize filled = pad.editor().size();
  EXPECT_EQ(filled, pad.widget()->size());

  pad.showMinimized();
  QApplication::processEvents();
  EXPECT_EQ(pad.editor().size(), filled);

  pad.showMaximized();
  QApplication::processEvents();
  EXPECT_EQ(pad.editor().size(), pad.widget()->size());
  EXPECT_GT(pad.editor().width(), filled.width());
}

TEST(DocumentWindow, TheEditorsOwnClipboardKeysDoNothing) {
  WindowedProgram p;
  // With text on the clipboard and "bc" selected, a working Shift+Insert or Shift+Delete would
  // visibly change "abcd".
  p.clipboard.content = u"pasted";
  frmPad& pad = p.openPad(u"abcd");
  pad.txtPad().setSelStart(1);
  pad.txtPad().setSelLength(2);
  pad.editor().setFocus();
  QTest::keyClick(&pad.editor(), Qt::Key_Delete, Qt::ShiftModifier);
  QTest::keyClick(&pad.editor(), Qt::Key_Insert, Qt::ShiftModifier);
  QTest::keyClick(&pad.editor(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(pad.txtPad().Text() == u"abcd");
  EXPECT_FALSE(p.app.documents.isChanged(pad));
}

TEST(DocumentWindow, RightClickOffersTheWindowsOwnEditMenu) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"abcd");
  QString shown;
  // Queued before the menu is requested, because the popup holds control in its own event loop
  // until it is closed. The timer fires inside that loop, notes the title and closes the menu so
  // that the request can return.
  QTimer::singleShot(0, [&shown] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      shown = menu->title();
      menu->close();
    }
  });
  emit pad.editor().customContextMenuRequested(QPoint(5, 5));
  EXPECT_EQ(shown, QStringLiteral("編集(&E)"));
}

// With no document open the next window waits hidden in the area: until it is opened it is no document,
// takes no part in an arrangement and never becomes active, not even when the main window is activated
// again; a new main window size places it afresh.
TEST(DocumentWindow, TheWindowWaitingInTheAreaIsNoDocumentUntilItOpens) {
  WindowedProgram p;
  QMdiArea& area = *p.mainWindow.mdiArea();
  for (const bool resized : {false, true}) {
    SCOPED_TRACE(resized ? "main window resized meanwhile" : "as it was");
    QMdiSubWindow* waiting = waitingWindow(area);
    ASSERT_NE(waiting, nullptr);
    // Both arrangements run with only the hidden window in the area, which must not be shown or
    // activated by them.
    cascadeWindows(area);
    tileWindows(area);
    // Going to no active window and back, with the activation event sent by hand, plays a user who
    // switches to another program and returns. That is when an MDI area may activate one of its
    // windows again.
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(p.mainWindow.activePad(), nullptr);
    EXPECT_TRUE(p.mainWindow.pads().isEmpty());
    QEvent back(QEvent::ApplicationActivate);
    QApplication::sendEvent(qApp, &back);
    QApplication::setActiveWindow(&p.mainWindow);
    QApplication::processEvents();
    EXPECT_TRUE(waiting->isHidden());
    EXPECT_EQ(area.activeSubWindow(), nullptr);
    EXPECT_EQ(p.mainWindow.activePad(), nullptr);
    // As no document is active, the bar must still carry the main window's own menus.
    EXPECT_EQ(shownMenus(*p.mainWindow.menuBar()), p.mainWindow.mainMenuList());
    if (resized) p.mainWindow.resize(p.mainWindow.size() + QSize(40, 30));

    frmPad& pad = p.openPad();
    // Opening uses the very window that waited. From here on it counts as a document, is active
    // and brings its own menus.
    EXPECT_EQ(&pad, waiting);
    EXPECT_TRUE(pad.isVisible());
    EXPECT_TRUE(pad.isEnabled());
    EXPECT_EQ(pad.pos(), QPoint(0, 0));
    EXPECT_EQ(area.activeSubWindow(), &pad);
    EXPECT_EQ(p.mainWindow.pads(), QList<frmPad*>{&pad});
    EXPECT_EQ(shownMenus(*p.mainWindow.menuBar()), pad.menus);
    // Leaves no document open, so the second pass starts like the first and waits for the next
    // window to be built.
    pad.close();
    QApplication::processEvents();
  }
}
