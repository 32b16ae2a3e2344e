// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QMdiArea>

#include "ui/window_arrangement.h"
#include "ui/windowed_program.h"

// Writes screenshots/tiled_documents.png in the build folder: two documents of one long folder side by side,
// for a look by eye (make screenshot).
TEST(Screenshot, MainWindowWithTwoTiledDocuments) {
  WindowedProgram p;
  p.openPad(
      u"<HTML>\r\n<HEAD>\r\n<TITLE>このページのタイトル</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"white\">\r\n"
      u"<!-- コメント -->\r\n<P>ここに本文を記入 &amp; <B>太字</B></P>\r\n</BODY>\r\n</HTML>\r\n");
  p.openPad(
      u"<TABLE BORDER=0 CELLPADDING=5>\r\n<TR><TD ALIGN=\"center\">表のセル</TD></TR>\r\n</TABLE>\r\n"
      u"<A HREF=\"mailto:pelodek@example.com\">メール</A>\r\n");
  const std::u16string site = u"/home/hanako/public_html/debian-reference/ja/chapters/";
  p.mainWindow.pads()[0]->setCaption(site + u"ch01.ja.html");
  p.mainWindow.pads()[1]->setCaption(site + u"索引.html");
  tileWindows(*p.mainWindow.mdiArea());
  QApplication::processEvents();

  const QImage shot = p.mainWindow.grab().toImage();
  ASSERT_FALSE(shot.isNull());
  const QString folder = QStringLiteral(PELODEK_BINARY_DIR "/screenshots");
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(shot.save(folder + QStringLiteral("/tiled_documents.png")));
}
