// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt_text.h"
#include "ui/dialogs/frm_fnd.h"
#include "ui/twips.h"
#include "ui/windowed_program.h"

namespace {
// Tests the find and replace dialog as the program opens it: its layout, focus, keys and buttons,
// and the state it keeps between openings. Tests open it with the find command, activate it where
// focus or keys matter, act on its controls, and then read the document and the shared find state.
// Only a visible dialog is returned here, because a closed one remains a child of the main window
// until its deferred deletion is carried out.
frmFnd* findDialog(WindowedProgram& p) {
  for (frmFnd* d : p.mainWindow.findChildren<frmFnd*>()) {
    if (d->isVisible()) return d;
  }
  return nullptr;
}

// Opens the dialog with the find command, on whatever the active document has selected.
frmFnd* openDialog(WindowedProgram& p) {
  // The command returns nothing, so the dialog is looked up afterwards. The result is null if none
  // is visible, and callers assert on it.
  p.commands.prcEdt(EditCommand::Find);
  QApplication::processEvents();
  return findDialog(p);
}

// Needed before a test reads the focus widget or sends access keys, since both depend on the
// active window.
void activate(QWidget* w) {
  w->activateWindow();
  QApplication::setActiveWindow(w);
  (void)QTest::qWaitForWindowActive(w);
}

void closeAndDelete(frmFnd* d) {
  d->close();
  // The dialog deletes itself on close, but only through a posted event that ordinary event
  // processing may leave waiting. Sending it here destroys the dialog at once, so the caller's
  // pointer is dead afterwards.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Alt with the letter, typed in the find box; the button is pressed after its short animation.
void accessKey(frmFnd* d, Qt::Key key) {
  QTest::keyClick(d->txtStrFnd, key, Qt::AltModifier);
  QTest::qWait(250);
}

}  // namespace

TEST(FindDialog, LayoutCaptionsAndFont) {
  WindowedProgram p;
  p.openPad(u"text");
  frmFnd* d = openDialog(p);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("文字列の検索・置換"));
  EXPECT_EQ(d->font().family(), QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(d->font().pointSize(), 9);
  EXPECT_FALSE(d->isModal());
  EXPECT_EQ(d->frameGeometry().size(), QSize(twipsToPixels(6330), twipsToPixels(2175)));  // frame included
  // Equal limits mean that the user cannot resize the window.
  EXPECT_EQ(d->minimumSize(), d->maximumSize());
  EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(d->testAttribute(Qt::WA_DeleteOnClose), true);

  // A null caption marks a text box, whose caption check is skipped. place is relative to the
  // parent widget, so for the two direction buttons it counts from the frame and not from the
  // window.
  struct Control {
    QWidget* widget;
    const char16_t* caption;
    QRect place;
  };
  const Control controls[] = {
      {d->Label1, u"検索文字列", twipsRect(240, 120, 1095, 255)},
      {d->txtStrFnd, nullptr, twipsRect(1440, 120, 3255, 270)},
      {d->Label2, u"置換後文字列", twipsRect(240, 480, 1215, 255)},
      {d->txtStrCnv, nullptr, twipsRect(1440, 480, 3255, 270)},
      {d->Frame1, u"検索方向", twipsRect(600, 960, 1455, 975)},
      {d->optFndDir[0], u"上方向(&U)", twipsRect(120, 240, 1215, 255)},
      {d->optFndDir[1], u"下方向(&D)", twipsRect(120, 600, 1215, 255)},
      {d->chkCase, u"大文字と小文字を区別", twipsRect(2280, 1200, 2175, 375)},
      {d->cmdFnd, u"検索(&F)", twipsRect(4920, 120, 1215, 375)},
      {d->cmdCnv, u"置換(&C)", twipsRect(4920, 600, 1215, 375)},
      {d->cmdCnvAll, u"全て置換(&A)", twipsRect(4920, 1080, 1215, 375)},
      {d->cmdEnd, u"終了", twipsRect(4920, 1560, 1215, 375)},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.widget->metaObject()->className());
    // At its place; a caption that the font draws wider widens the control to the right, and the
    // frame's title pushes the buttons inside below it.
    const int belowTitle = c.widget->parentWidget() == d->Frame1 ? d->optFndDir[0]->y() - twipsToPixels(240) : 0;
    // The shift is taken from the first direction button and applied to both: if the title pushes
    // that one down by 6 pixels, the other must sit 6 pixels lower too.
    EXPECT_EQ(c.widget->pos(), c.place.topLeft() + QPoint(0, belowTitle));
    EXPECT_GE(c.widget->width(), c.place.width());
    // The frame grows by the same shift, so its height is checked separately after the loop.
    if (c.widget != d->Frame1) {
      EXPECT_EQ(c.widget->height(), c.place.height());
    }
    // bottom() is the last row inside the rectangle: a control at y 10 with height 5 ends at row
    // 14 and needs a parent at least 15 high.
    EXPECT_TRUE(c.widget->geometry().bottom() < c.widget->parentWidget()->height());
    EXPECT_TRUE(c.widget->isVisible());
    if (!c.caption) continue;
    QString text;
    // One of the three casts fits each captioned control; QAbstractButton covers push buttons,
    // check boxes and radio buttons.
    if (auto* l = qobject_cast<QLabel*>(c.widget)) text = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c.widget)) text = b->text();
    if (auto* g = qobject_cast<QGroupBox*>(c.widget)) text = g->title();
    EXPECT_EQ(text, toQString(c.caption));
  }
  EXPECT_EQ(d->optFndDir[0]->parentWidget(), d->Frame1);
  EXPECT_GE(d->optFndDir[0]->y(), d->Frame1->contentsRect().top());
  EXPECT_EQ(d->Frame1->height(), twipsToPixels(975) + d->optFndDir[0]->y() - twipsToPixels(240));
  // The default button is what Enter in the text boxes triggers, so this decides that Enter
  // replaces all.
  EXPECT_TRUE(d->cmdCnvAll->isDefault());
  EXPECT_FALSE(d->cmdFnd->isDefault());
  closeAndDelete(d);
}

TEST(FindDialog, OpensWithTheSelectionDownwardAndTheFocusInTheFindBox) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"x abc y");
  // Position 2 with length 3 selects "abc" in "x abc y".
  pad.txtPad().setSelStart(2);
  pad.txtPad().setSelLength(3);
  frmFnd* d = openDialog(p);
  ASSERT_NE(d, nullptr);
  activate(d);
  EXPECT_EQ(d->txtStrFnd->text(), QStringLiteral("abc"));
  EXPECT_EQ(d->txtStrCnv->text(), QStringLiteral("abc"));
  EXPECT_TRUE(d->optFndDir[1]->isChecked());
  EXPECT_FALSE(d->optFndDir[0]->isChecked());
  EXPECT_FALSE(d->chkCase->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), d->txtStrFnd);
  EXPECT_TRUE(p.features.find.textChanged);

  // The tab order, with the selected direction button as the last stop.
  const auto tabStops = [] {
    // Records the focus before each Tab, so the nine entries are the eight stops and the first one
    // again. The ninth Tab still moves on and leaves the focus on the second stop, so the focus
    // has to be set again before another round.
    std::vector<QWidget*> order;
    for (int i = 0; i < 9; ++i) {
      order.push_back(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return order;
  };
  EXPECT_EQ(tabStops(), (std::vector<QWidget*>{d->txtStrFnd, d->txtStrCnv, d->cmdFnd, d->cmdCnv, d->cmdCnvAll,
                                               d->cmdEnd, d->chkCase, d->optFndDir[1], d->txtStrFnd}));
  // The arrow keys move the selection within the frame, and the tab stop follows it.
  d->optFndDir[1]->setFocus();
  QTest::keyClick(d->optFndDir[1], Qt::Key_Up);
  EXPECT_TRUE(d->optFndDir[0]->isChecked());
  d->txtStrFnd->setFocus();
  // Index 7 is the eighth and last stop, now the other direction button.
  EXPECT_EQ(tabStops()[7], d->optFndDir[0]);
  closeAndDelete(d);
}

TEST(FindDialog, EnterInEitherBoxReplacesAllAndEscCloses) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"a-a-a");
  frmFnd* d = openDialog(p);
  ASSERT_NE(d, nullptr);
  activate(d);
  QTest::keyClicks(d->txtStrFnd, QStringLiteral("a"));
  QTest::keyClicks(d->txtStrCnv, QStringLiteral("bb"));
  QTest::keyClick(d->txtStrFnd, Qt::Key_Return);
  EXPECT_EQ(pad.txtPad().Text(), u"bb-bb-bb");
  // The undo state holds the text from before the whole operation, not from before its last
  // replacement.
  EXPECT_EQ(p.undo().text, u"a-a-a");

  d->txtStrFnd->setText(QStringLiteral("-"));
  d->txtStrCnv->setText(QStringLiteral("+"));
  d->txtStrCnv->setFocus();
  // Key_Enter is the key on the number pad, Key_Return the main one; both must work.
  QTest::keyClick(d->txtStrCnv, Qt::Key_Enter);
  EXPECT_EQ(pad.txtPad().Text(), u"bb+bb+bb");

  // Turns null when the dialog is destroyed, which tells a deleted dialog from a merely hidden
  // one.
  QPointer<frmFnd> guard(d);
  QTest::keyClick(d->txtStrFnd, Qt::Key_Escape);
  EXPECT_FALSE(d->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST(FindDialog, ButtonsAndAccessKeysRunTheirOperations) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"abc ABC abc");
  frmFnd* d = openDialog(p);
  ASSERT_NE(d, nullptr);
  activate(d);
  d->txtStrFnd->setText(QStringLiteral("abc"));
  d->txtStrCnv->setText(QStringLiteral("X"));
  d->chkCase->setChecked(true);
  accessKey(d, Qt::Key_F);  // 検索(&F)
  // The matches are at 0, 4 and 8. The first search starts from an empty selection at 0 and so
  // finds the match at the caret.
  EXPECT_EQ(pad.txtPad().SelStart(), 0);
  EXPECT_EQ(pad.txtPad().SelLength(), 3);
  QTest::mouseClick(d->cmdFnd, Qt::LeftButton);  // steps past the match, case matters
  // With case significant, the "ABC" at 4 is skipped.
  EXPECT_EQ(pad.txtPad().SelStart(), 8);
  EXPECT_TRUE(p.features.find.matchCase);

  accessKey(d, Qt::Key_U);  // 上方向(&U)
  EXPECT_TRUE(d->optFndDir[0]->isChecked());
  accessKey(d, Qt::Key_C);  // 置換(&C), then the match before it
  EXPECT_EQ(pad.txtPad().Text(), u"abc ABC X");
  // The selected match at 8 is replaced first; the search then goes up, passes "ABC" at 4 and
  // selects the match at 0.
  EXPECT_EQ(pad.txtPad().SelStart(), 0);
  EXPECT_EQ(p.features.find.direction, FindDirection::Up);
  EXPECT_EQ(p.undo().caret, 8);

  d->chkCase->setChecked(false);
  QTest::mouseClick(d->cmdCnvAll, Qt::LeftButton);
  // Case no longer counts, so the "ABC" in the middle is replaced along with the "abc".
  EXPECT_EQ(pad.txtPad().Text(), u"X X X");

  QTest::mouseClick(d->cmdEnd, Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FindDialog, ReopensWithTheLastTextsCaseAndDirection) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"abc abc abc");
  // The caret goes to the end because the search below runs upward.
  pad.txtPad().setSelStart(11);
  frmFnd* d = openDialog(p);
  ASSERT_NE(d, nullptr);
  d->txtStrFnd->setText(QStringLiteral("abc"));
  d->txtStrCnv->setText(QStringLiteral("xyz"));
  d->chkCase->setChecked(true);
  d->optFndDir[0]->setChecked(true);
  QTest::mouseClick(d->cmdCnv, Qt::LeftButton);
  // One press is enough although nothing was selected: it replaces the nearest match above the
  // caret, the one at 8.
  EXPECT_EQ(pad.txtPad().Text(), u"abc abc xyz");
  QTest::mouseClick(d->cmdEnd, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The first dialog must be gone, so that what the next one shows comes from the stored find
  // state and not from the old controls.
  ASSERT_EQ(findDialog(p), nullptr);

  pad.txtPad().setSelStart(0);  // nothing selected: the find state supplies the texts
  d = openDialog(p);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->txtStrFnd->text(), QStringLiteral("abc"));
  EXPECT_EQ(d->txtStrCnv->text(), QStringLiteral("xyz"));
  EXPECT_TRUE(d->chkCase->isChecked());
  EXPECT_TRUE(d->optFndDir[0]->isChecked());
  EXPECT_TRUE(p.features.find.textChanged);

  // Opened again while open: the same window, with the new selection.
  pad.txtPad().setSelStart(4);
  pad.txtPad().setSelLength(2);
  EXPECT_EQ(openDialog(p), d);
  EXPECT_EQ(d->txtStrFnd->text(), QStringLiteral("ab"));
  EXPECT_EQ(p.mainWindow.findChildren<frmFnd*>().size(), 1);
  closeAndDelete(d);
}

TEST(FindDialog, ActsOnTheDocumentActiveWhenAButtonIsPressed) {
  WindowedProgram p;
  frmPad& first = p.openPad(u"one a");
  frmPad& second = p.openPad(u"two a");
  // The document opened last would otherwise be the active one.
  p.mainWindow.mdiArea()->setActiveSubWindow(&first);
  frmFnd* d = openDialog(p);
  ASSERT_NE(d, nullptr);
  d->txtStrFnd->setText(QStringLiteral("a"));
  d->txtStrCnv->setText(QStringLiteral("A"));

  p.mainWindow.mdiArea()->setActiveSubWindow(&second);
  // The dialog was opened over the first document, but the button must look up the active one when
  // it is pressed.
  QTest::mouseClick(d->cmdCnvAll, Qt::LeftButton);
  EXPECT_EQ(second.txtPad().Text(), u"two A");
  EXPECT_EQ(first.txtPad().Text(), u"one a");

  p.mainWindow.mdiArea()->setActiveSubWindow(&first);
  QTest::mouseClick(d->cmdFnd, Qt::LeftButton);
  EXPECT_EQ(first.txtPad().SelStart(), 4);
  EXPECT_EQ(first.txtPad().SelLength(), 1);
  // Finding only moves the selection, so the first document stays unchanged, while the replacement
  // marks the second.
  EXPECT_FALSE(p.app.documents.isChanged(first));
  EXPECT_TRUE(p.app.documents.isChanged(second));
  closeAndDelete(d);
}

TEST(FindDialog, AFindTextLongerThanALineEditsDefaultReplacesWhole) {
  std::u16string longText;
  // Consecutive numbers keep the text from repeating itself, and the resize cuts it to exactly
  // 40000 characters, above the 32767 that a QLineEdit accepts by default.
  for (int n = 0; longText.size() < 40000; ++n) longText += fromUtf8(std::to_string(n)) + u" ";
  longText.resize(40000);
  const std::u16string text = longText + u"|" + longText + u"|end";
  // The replace-all loop as written, with the whole find text.
  std::u16string expected;
  size_t from = 0;
  // The first match, at 0, adds "R" and moves from to 40000. The second, at 40001, adds "|R" and
  // moves it to 80001, and the rest, "|end", follows after the loop.
  for (size_t at = text.find(longText); at != std::u16string::npos; at = text.find(longText, from)) {
    expected += text.substr(from, at - from) + u"R";
    from = at + longText.size();
  }
  expected += text.substr(from);
  WindowedProgram p;
  frmPad& pad = p.openPad(text);
  pad.txtPad().setSelStart(0);
  pad.txtPad().setSelLength(40000);
  frmFnd* d = openDialog(p);
  ASSERT_NE(d, nullptr);
  // A box with the default limit would have cut the text, and the search would then match only
  // part of each copy.
  EXPECT_EQ(d->txtStrFnd->text().size(), 40000);
  d->txtStrCnv->setText(QStringLiteral("R"));
  d->cmdCnvAll->click();
  // Compared inside EXPECT_TRUE so that a failure does not print texts of up to 80000 characters.
  EXPECT_TRUE(pad.txtPad().Text() == expected);
  EXPECT_TRUE(expected == u"R|R|end");
  closeAndDelete(d);
}
