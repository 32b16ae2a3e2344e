// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMenu>
#include <QStyle>

#include "ui/drawn_texts.h"
#include "ui/editor/pad_editor.h"
#include "ui/recording_program.h"
#include "ui/window_arrangement.h"

// Three windows need two steps of 20, so each is 400 - 40 by 300 - 40. With nine, the offsets stop
// at 140, which leaves 260 by 160.
TEST(WindowArrangement, CascadeKeepsEveryWindowAsLargeAsTheStepsAllow) {
  struct Case {
    int count;
    std::vector<QRect> expected;
  };
  const QSize area(400, 300);
  const std::vector<Case> cases = {
      {1, {QRect(0, 0, 400, 300)}},
      {3, {QRect(0, 0, 360, 260), QRect(20, 20, 360, 260), QRect(40, 40, 360, 260)}},
      // Half the shorter side holds seven steps of 20; the eighth window starts again at the corner.
      {9,
       {QRect(0, 0, 260, 160), QRect(20, 20, 260, 160), QRect(40, 40, 260, 160), QRect(60, 60, 260, 160),
        QRect(80, 80, 260, 160), QRect(100, 100, 260, 160), QRect(120, 120, 260, 160), QRect(140, 140, 260, 160),
        QRect(0, 0, 260, 160)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(cascadeRects(area, c.count, 20), c.expected);
  }
  EXPECT_TRUE(cascadeRects(area, 0, 20).empty());
}

TEST(WindowArrangement, TileGivesEachWindowAFullHeightColumn) {
  EXPECT_EQ(tileRects({400, 300}, 1), (std::vector<QRect>{QRect(0, 0, 400, 300)}));
  // 400 does not divide by 3: the columns of 133, 133 and 134 still add up to the full width, with
  // no gap at the right.
  EXPECT_EQ(tileRects({400, 300}, 3),
            (std::vector<QRect>{QRect(0, 0, 133, 300), QRect(133, 0, 133, 300), QRect(266, 0, 134, 300)}));
  EXPECT_TRUE(tileRects({400, 300}, 0).empty());
}

// Through the window menu of a document, with three fresh documents.
TEST(WindowArrangement, WindowMenuCascadesAndTilesThreeDocuments) {
  RecordingProgram p;
  p.openPad();
  p.openPad();
  frmPad& third = p.openPad();
  QMenu* windowMenu = third.menus[4];
  const QSize client = p.mainWindow.centralWidget()->size();

  windowMenu->actions()[0]->trigger();  // 重ねて表示
  QApplication::processEvents();
  for (frmPad* pad : p.mainWindow.pads()) {
    EXPECT_GE(pad->editor().width(), client.width() / 2);
    EXPECT_GE(pad->editor().height(), client.height() / 2);
  }
  EXPECT_EQ(p.mainWindow.mdiArea()->activeSubWindow(), &third);

  windowMenu->actions()[1]->trigger();  // 並べて表示
  QApplication::processEvents();
  const QList<frmPad*> pads = p.mainWindow.pads();
  const QSize area = p.mainWindow.mdiArea()->viewport()->size();
  int left = 0;
  for (frmPad* pad : pads) {
    EXPECT_EQ(pad->geometry().left(), left);
    EXPECT_EQ(pad->geometry().top(), 0);
    EXPECT_EQ(pad->height(), area.height());
    EXPECT_LE(std::abs(pad->width() - area.width() / 3), 1);
    left += pad->width();
  }
  EXPECT_EQ(left, area.width());
}

// Three pages of one long folder, tiled: each title bar and the window list name each page, and the
// caption the program works with stays the whole path.
TEST(WindowArrangement, TiledTitlesAndTheWindowListKeepEachFilesName) {
  RecordingProgram p;
  const std::u16string folder =
      u"/home/hanako/public_html/debian-reference/ja/build/html/chapters/appendix/archive/2024/originals/chapters/";
  const std::u16string names[] = {u"ch01.ja.html", u"ch02.ja.html", u"索引.html"};
  for (const std::u16string& name : names) p.openPad(folder + name);
  QMenu* windowMenu = p.mainWindow.pads().back()->menus[4];
  windowMenu->actions()[1]->trigger();  // 並べて表示
  QApplication::processEvents();

  const QList<frmPad*> pads = p.mainWindow.pads();
  ASSERT_EQ(pads.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const QString name = QString::fromStdU16String(names[i]);
    SCOPED_TRACE(name.toStdString());
    const QString title = pads[i]->windowTitle();
    EXPECT_TRUE(pads[i]->caption() == folder + names[i]);
    EXPECT_TRUE(title.endsWith(u'/' + name)) << title.toStdString();
    const QString whole = QString::fromStdU16String(pads[i]->caption());
    const qsizetype cut = title.indexOf(u'…');
    ASSERT_GT(cut, 0) << title.toStdString();  // the middle of the folder goes, its start stays
    EXPECT_TRUE(whole.startsWith(title.left(cut)) && whole.endsWith(title.mid(cut + 1))) << title.toStdString();
    EXPECT_LT(title.size(), pads[i]->caption().size());  // a third of the area cannot hold the whole path
    // The style cuts nothing more off: the title bar draws the title as it was given.
    EXPECT_TRUE(DrawnTexts::of(*pads[i]).join(QString()).contains(title))
        << DrawnTexts::of(*pads[i]).join(u'|').toStdString();
  }

  // Widened again, a window shows more of its path; wide enough, all of it.
  const qsizetype tiled = pads[0]->windowTitle().size();
  pads[0]->resize(p.mainWindow.mdiArea()->viewport()->width(), pads[0]->height());
  EXPECT_GT(pads[0]->windowTitle().size(), tiled);
  pads[0]->resize(2000, pads[0]->height());
  EXPECT_EQ(pads[0]->windowTitle(), QString::fromStdU16String(folder + names[0]));
  // Maximised, the title goes to the main window's caption, whole.
  pads[1]->showMaximized();
  QApplication::processEvents();
  EXPECT_EQ(pads[1]->windowTitle(), QString::fromStdU16String(folder + names[1]));
  pads[1]->showNormal();
  QApplication::processEvents();

  emit windowMenu->aboutToShow();
  QStringList listed;
  for (QAction* action : windowMenu->actions()) {
    if (action->isCheckable()) listed << action->text();
  }
  ASSERT_EQ(listed.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(listed[i].endsWith(QString::fromStdU16String(names[i]))) << listed[i].toStdString();
    EXPECT_TRUE(listed[i].startsWith(QStringLiteral("/ho")) && listed[i].contains(u'…')) << listed[i].toStdString();
  }
}
