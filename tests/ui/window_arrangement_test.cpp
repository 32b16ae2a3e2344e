#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMenu>

#include "ui/pad_editor.h"
#include "ui/recording_program.h"
#include "ui/window_arrangement.h"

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
