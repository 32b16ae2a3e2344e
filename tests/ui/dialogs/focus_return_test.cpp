// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "support/modal_dialog.h"
#include "ui/dialogs/frm_fnd.h"
#include "ui/editor/pad_editor.h"
#include "ui/windowed_program.h"

namespace {
// Checks that the keyboard focus returns to the right widget after a message box or a dialog
// closes. A window is activated first, since there is no focus widget without an active window.
// The test then closes the box or dialog, waits for the event loop to settle, and types into
// whatever has the focus; the resulting text shows where the keys really went.
void activate(QWidget* w) {
  w->activateWindow();
  QApplication::setActiveWindow(w);
  (void)QTest::qWaitForWindowActive(w);
}

// Sends to the current focus widget instead of a named one, looked up again for each character.
// Key_unknown leaves the text as the only content of the event.
void typeIntoFocus(const QString& text) {
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}
}  // namespace

TEST(FocusReturn, AfterTheNotFoundMessageTypedKeysLandInTheFindBox) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"abc");
  p.mainWindow.showFindDialog({u"zz", u"", 0, 1});
  auto* d = p.mainWindow.findChild<frmFnd*>();
  ASSERT_NE(d, nullptr);
  activate(d);
  d->txtStrFnd->setFocus();
  // Puts the caret behind "zz" with nothing selected, so that the later "q" is appended and does
  // not replace the text.
  d->txtStrFnd->end(false);

  QString shown;
  // Must be registered before the key press, as the message box blocks until it is answered.
  whenModal<QMessageBox>([&shown](QMessageBox& box) {
    shown = box.text();
    box.button(QMessageBox::Ok)->click();
  });
  QTest::keyClick(d->txtStrFnd, Qt::Key_F, Qt::AltModifier);  // 検索(&F)
  // Alt+F presses the button with a short animation, so the search, the message and the return of
  // the focus all happen during this wait.
  QTest::qWait(300);
  ASSERT_TRUE(shown.contains(QStringLiteral("zz"))) << shown.toStdString();

  ASSERT_EQ(QApplication::focusWidget(), d->txtStrFnd);
  typeIntoFocus(QStringLiteral("q"));
  EXPECT_EQ(d->txtStrFnd->text(), QStringLiteral("zzq"));
  // The "q" must not have reached the document as well.
  EXPECT_EQ(pad.txtPad().Text(), u"abc");
}

TEST(FocusReturn, ClosingADialogGivesTheFocusBackToTheDocument) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"abc");
  pad.editor().setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &pad.editor());

  p.mainWindow.showDialog(Dialog::Ver);
  // The dialog is looked up among the visible top-level windows by its title.
  QWidget* version = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == QStringLiteral("バージョン情報")) version = w;
  }
  ASSERT_NE(version, nullptr);
  activate(version);
  QTest::mouseClick(version->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
  // Lets the close and the activation of the main window be processed before the focus is read.
  QTest::qWait(100);

  ASSERT_EQ(QApplication::focusWidget(), &pad.editor());
  typeIntoFocus(QStringLiteral("x"));
  // The caret was still at the start of "abc", so the typed letter goes in front.
  EXPECT_EQ(pad.txtPad().Text(), u"xabc");
}
