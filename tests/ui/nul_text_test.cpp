// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFileDialog>

#include "edit/find_replace.h"
#include "support/modal_dialog.h"
#include "support/temp_folder.h"
#include "ui/windowed_program.h"

using namespace std::string_literals;

// A U+0000 is text like any other: nothing after it is lost on open, save, replace all or undo.
TEST(NulText, AFileWithNulBytesOpensAndSavesUnchangedThroughReplaceAllAndUndo) {
  TempFolder folder;
  CurrentFolderGuard cwd;
  // 「<P>日本</P>」 in code page 932 with NUL bytes inside, at the start of a line and at the end.
  const std::string bytes = "\0<P>\x93\xfa\0\x96\x7b</P>\r\n\0tail\0"s;
  const auto file = folder / "nul.html";
  TempFolder::writeBytes(file, bytes);

  WindowedProgram p;
  whenModal<QFileDialog>([&](QFileDialog& d) {
    d.setDirectory(QString::fromStdString(folder.path().string()));
    typeFileName(d, QStringLiteral("nul.html"));
  });
  QTest::keyClick(&p.mainWindow, Qt::Key_O, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_EQ(p.mainWindow.pads().size(), 1);
  frmPad& pad = *p.mainWindow.pads().front();
  const std::u16string opened = u"\0<P>日\0本</P>\r\n\0tail\0"s;
  EXPECT_EQ(pad.txtPad().Text(), opened);

  QApplication::setActiveWindow(&p.mainWindow);
  (void)QTest::qWaitForWindowActive(&p.mainWindow);
  pad.editor().setFocus();
  QTest::keyClick(&pad.editor(), Qt::Key_S, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(TempFolder::readBytes(file), bytes);

  cmdCnvAll_Click(p.app, p.features.find, u"本"s, u"\0語"s, false);
  EXPECT_EQ(pad.txtPad().Text(), u"\0<P>日\0\0語</P>\r\n\0tail\0"s);
  QTest::keyClick(&pad.editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(pad.txtPad().Text(), opened);
}
