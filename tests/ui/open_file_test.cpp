// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>

#include "support/modal_dialog.h"
#include "support/temp_folder.h"
#include "ui/picture_button.h"
#include "ui/windowed_program.h"

namespace {
// Opens a page through the dialog behind Ctrl+O and checks all that follows from it: one document
// window titled with the path, text decoded from code page 932, the view and the caret at the top,
// and the current folder moved to that of the page. The dialog's answer is armed before the key is
// sent, since the modal dialog would otherwise wait for a user.
TEST(OpenFile, CtrlOOpensAShiftJisPageAndShowsItsJapaneseText) {
  TempFolder folder;
  CurrentFolderGuard cwd;
  // 「<TITLE>日本語のページ</TITLE>」 and 「①ｶﾅ～」 in code page 932, CR LF, then more lines than the
  // window shows.
  std::string page =
      "<TITLE>\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x79\x81\x5b\x83\x57</TITLE>\r\n\x87\x40\xb6\xc5\x81\x60\r\n";
  QString lines;
  for (int i = 0; i < 60; ++i) lines += QStringLiteral("<P>\r\n");
  page += lines.toStdString();
  const auto file = folder / "page.html";
  TempFolder::writeBytes(file, page);

  WindowedProgram p;
  whenModal<QFileDialog>([&](QFileDialog& d) {
    d.setDirectory(QString::fromStdString(folder.path().string()));
    typeFileName(d, QStringLiteral("page.html"));
  });
  QTest::keyClick(&p.mainWindow, Qt::Key_O, Qt::ControlModifier);
  QApplication::processEvents();

  ASSERT_EQ(p.mainWindow.pads().size(), 1);
  frmPad* pad = p.mainWindow.pads().front();
  EXPECT_EQ(pad->windowTitle(), QString::fromStdString(file.string()));
  EXPECT_EQ(pad->editor().text(), QStringLiteral("<TITLE>日本語のページ</TITLE>\r\n①ｶﾅ～\r\n") + lines);
  // The page is shown from its top, where the caret is.
  EXPECT_EQ(pad->editor().firstVisibleLine(), 0);
  EXPECT_EQ(pad->editor().SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0);
  // Filling the editor with the loaded text must not count as an edit, or closing an untouched
  // page would ask to save it.
  EXPECT_FALSE(p.app.documents.record(1)->changed());
  EXPECT_TRUE(p.mainWindow.button(TagButton{8})->isVisible());
  EXPECT_EQ(std::filesystem::current_path(), folder.path());
}
}  // namespace
