// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include "core/messages.h"
#include "desktop_session.h"
#include "support/modal_dialog.h"
#include "ui/dialogs/frm_fnd.h"
#include "ui/windowed_program.h"

namespace {

// With and without a window manager: after the not-found message, keys typed on the X server's keyboard
// land in the find box and not in the document or on the root window.
void notFoundThenType() {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"abc");
  p.mainWindow.showFindDialog({u"zz", u"", 0, 1});
  auto* d = p.mainWindow.findChild<frmFnd*>();
  ASSERT_NE(d, nullptr);
  for (int i = 0; i < 300 && !d->isActiveWindow(); ++i) QTest::qWait(10);
  ASSERT_TRUE(d->isActiveWindow());
  d->txtStrFnd->end(false);

  bool answered = false;
  whenModal<QMessageBox>([&answered](QMessageBox&) {
    // The user reads the box and presses Enter on it.
    QTimer::singleShot(300, [&answered] {
      answered = QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    });
  });
  pressKeys(QStringLiteral("alt+f"));  // 検索(&F): not found
  // Under load the key may reach the program only after pressKeys has given up waiting for it.
  for (int i = 0; i < 300 && (!answered || QApplication::activeModalWidget()); ++i) QTest::qWait(10);
  ASSERT_TRUE(answered);
  waitUntil([d] { return d->isActiveWindow(); });  // the box has given the window back

  pressKeys(QStringLiteral("q"));
  EXPECT_EQ(d->txtStrFnd->text(), QStringLiteral("zzq"));
  EXPECT_EQ(pad.txtPad().Text(), u"abc");
}

}  // namespace

TEST(BareDesktop, ClosingADialogGivesTheKeysBackToTheDocument) {
  SKIP_WITHOUT_BARE_DESKTOP();
  WindowedProgram p;
  frmPad& pad = p.openPad(u"abc");
  for (int i = 0; i < 300 && !p.mainWindow.isActiveWindow(); ++i) QTest::qWait(10);
  p.mainWindow.showDialog(Dialog::Ver);
  QPointer<QWidget> version = QApplication::activeWindow();
  for (int i = 0; i < 300 && (!version || version == &p.mainWindow); ++i) {
    QTest::qWait(10);
    version = QApplication::activeWindow();
  }
  ASSERT_TRUE(version && version != &p.mainWindow);
  pressKeys(QStringLiteral("space"));  // ＯＫ, which has the focus
  ASSERT_TRUE(waitUntil([&] { return !version || !version->isVisible(); }));
  waitUntil([&] { return p.mainWindow.isActiveWindow(); });

  pressKeys(QStringLiteral("x"));
  EXPECT_EQ(pad.txtPad().Text(), u"xabc");
}

TEST(DesktopFocus, TypedKeysLandInTheFindBoxAfterTheNotFoundMessage) {
  SKIP_WITHOUT_DESKTOP();
  notFoundThenType();
}

TEST(BareDesktop, TypedKeysLandInTheFindBoxAfterTheNotFoundMessage) {
  SKIP_WITHOUT_BARE_DESKTOP();
  notFoundThenType();
}

TEST(BareDesktop, DialogsWithoutAPlaceOpenOverTheMainWindow) {
  SKIP_WITHOUT_BARE_DESKTOP();
  WindowedProgram p;
  p.openPad(u"abc");
  const QPoint middle = p.mainWindow.frameGeometry().center();
  for (const Dialog d : {Dialog::Tag, Dialog::Stl1, Dialog::Stl2}) {
    const QWidgetList before = QApplication::topLevelWidgets();
    p.mainWindow.showDialog(d);
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && !before.contains(w)) shown = w;
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    // Where the X server has it, not where Qt asked for it.
    const QString info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(shown->winId())});
    const auto value = [&info](const char* label) {
      return QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"))
          .match(info)
          .captured(1)
          .toInt();
    };
    const QRect onScreen(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                         value("Height"));
    EXPECT_LE((onScreen.center() - middle).manhattanLength(), 8) << shown->windowTitle().toStdString();
    p.mainWindow.closeDialog(d);
  }
}

// A widget given the focus right after a message keeps it: the box's own focus return comes after it.
TEST(BareDesktop, AWidgetGivenTheFocusRightAfterAMessageKeepsIt) {
  SKIP_WITHOUT_BARE_DESKTOP();
  WindowedProgram p;
  frmPad& first = p.openPad(u"abc");
  for (int i = 0; i < 300 && !p.mainWindow.isActiveWindow(); ++i) QTest::qWait(10);
  whenModal<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
  showMessage(p.app, u"開きます");
  frmPad& second = p.openPad(u"def");
  // The box is gone and the main window has the keys again: then the box's focus return has been made.
  waitUntil([&] { return !QApplication::activeModalWidget() && p.mainWindow.isActiveWindow(); });
  QCoreApplication::sendPostedEvents();
  pressKeys(QStringLiteral("q"));
  EXPECT_EQ(second.txtPad().Text(), u"qdef");
  EXPECT_EQ(first.txtPad().Text(), u"abc");
}
