// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "ui/twips.h"
#include "ui/windowed_program.h"

TEST(VersionDialog, ShowsTheVersionAndClosesWithOk) {
  WindowedProgram p;
  p.mainWindow.showDialog(Dialog::Ver);
  auto* label = p.mainWindow.findChild<QLabel*>(QStringLiteral("lblVer"));
  ASSERT_NE(label, nullptr);
  QWidget* dialog = label->window();
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("バージョン情報"));
  EXPECT_EQ(label->text(), QStringLiteral("Ver 2.21"));
  // At its place; the font draws the version wider than the label was, so it widens to the right.
  EXPECT_EQ(label->pos(), twipsRect(840, 600, 855, 255).topLeft());
  EXPECT_EQ(label->height(), twipsToPixels(255));
  EXPECT_GE(label->width(), twipsToPixels(855));
  EXPECT_EQ(dialog->size(), twipsRect(0, 0, 3855, 1770).size());
  EXPECT_EQ(dialog->geometry().topLeft(), twipsRect(1920, 2880, 0, 0).topLeft());  // the client area, not the frame
  EXPECT_FALSE(dialog->isModal());

  auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOk"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), QStringLiteral("ＯＫ"));
  QTest::mouseClick(ok, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(p.mainWindow.findChild<QLabel*>(QStringLiteral("lblVer")), nullptr);  // discarded, made afresh next time
}
