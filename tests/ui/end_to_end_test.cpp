// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "commands/startup.h"
#include "core/code_page.h"
#include "ui/file_dialog_driver.h"
#include "ui/picture_button.h"
#include "ui/windowed_program.h"

namespace {
// Both numbers count from 0 over the actions as they stand, and Qt lists separators among them, so
// an entry put in above another shifts the numbers the tests use.
QAction* entry(frmMDI& w, int menu, int item) { return w.menuBar()->actions()[menu]->menu()->actions()[item]; }

// isVisibleTo asks whether a button would show if the window did, so the count does not depend on
// the window being on screen.
int visibleButtons(frmMDI& w) {
  int n = 0;
  for (const ToolbarButton& b : toolbarButtons()) n += w.button(b.command)->isVisibleTo(&w) ? 1 : 0;
  return n;
}

QStringList menuTitles(frmMDI& w) {
  QStringList titles;
  for (QAction* a : w.menuBar()->actions()) titles << a->text();
  return titles;
}

void click(PictureButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string fileBytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(Shell, StartsWithTheFileButtonsAndTheMainMenusThenShowsEverythingForADocument) {
  QTemporaryDir config;
  WindowedProgram p;
  frmMDI_Load(p.app, {u""});
  EXPECT_EQ(visibleButtons(p.mainWindow), 2);
  EXPECT_TRUE(p.mainWindow.button(FileCommand::New)->isVisibleTo(&p.mainWindow));
  EXPECT_TRUE(p.mainWindow.button(FileCommand::Open)->isVisibleTo(&p.mainWindow));
  EXPECT_EQ(menuTitles(p.mainWindow), (QStringList{QStringLiteral("ﾌｧｲﾙ(&F)"), QStringLiteral("ﾂｰﾙ(&T)"),
                                                   QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"), QStringLiteral("ﾍﾙﾌﾟ(&H)")}));

  click(p.mainWindow.button(FileCommand::New));
  QApplication::processEvents();
  EXPECT_EQ(visibleButtons(p.mainWindow), 48);
  EXPECT_EQ(menuTitles(p.mainWindow),
            (QStringList{QStringLiteral("ﾌｧｲﾙ(&F)"), QStringLiteral("編集(&E)"), QStringLiteral("ﾂｰﾙ(&T)"),
                         QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"), QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"), QStringLiteral("ﾍﾙﾌﾟ(&H)")}));
}

TEST(Shell, HidingTheToolbarFromTheMainMenuLeavesANewDocumentsEntryChecked) {
  WindowedProgram p;
  frmMDI_Load(p.app, {u""});
  // One trigger must both hide the toolbar and clear the mark of the main entry.
  p.mainWindow.mainToolbarEntry()->trigger();
  EXPECT_FALSE(p.mainWindow.toolbarVisible());
  EXPECT_FALSE(p.mainWindow.mainToolbarEntry()->isChecked());

  click(p.mainWindow.button(FileCommand::New));
  QApplication::processEvents();
  frmPad* pad = p.mainWindow.pads().front();
  // The marks are separate state from the toolbar: here the document's entry is checked while the
  // toolbar is hidden. Its next trigger must therefore show the toolbar and still leave the entry
  // checked.
  EXPECT_TRUE(pad->toolbarEntry->isChecked());
  EXPECT_FALSE(p.mainWindow.picToolbar()->isVisibleTo(&p.mainWindow));

  pad->toolbarEntry->trigger();  // through the document's own menu: its mark follows, the main one stays
  EXPECT_TRUE(p.mainWindow.toolbarVisible());
  EXPECT_TRUE(pad->toolbarEntry->isChecked());
  EXPECT_FALSE(p.mainWindow.mainToolbarEntry()->isChecked());
}

TEST(Shell, WriteBoldTextSaveItCloseAndOpenItAgain) {
  QTemporaryDir folder;
  // The save dialog below is given a bare file name, which resolves against the current folder, so
  // this must come before it.
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  WindowedProgram p;
  frmMDI_Load(p.app, {u""});

  click(p.mainWindow.button(FileCommand::New));
  QApplication::processEvents();
  frmPad* pad = p.mainWindow.pads().front();
  // A new document already holds text. It is taken before anything is typed, and the expected
  // result puts the bold text in front of it.
  const std::u16string htmlTemplate = pad->txtPad().Text();
  pad->editor().setFocus();
  // Japanese arrives from the input method as committed text.
  QInputMethodEvent typed;
  typed.setCommitString(QStringLiteral("太字"));
  QApplication::sendEvent(&pad->editor(), &typed);
  // Two steps left with Shift select the two characters just typed, so the tag button has 太字 to
  // wrap.
  for (int i = 0; i < 2; ++i) QTest::keyClick(&pad->editor(), Qt::Key_Left, Qt::ShiftModifier);
  click(p.mainWindow.button(TagButton{8}));
  const std::u16string written = u"<B>太字</B>" + htmlTemplate;
  ASSERT_TRUE(pad->txtPad().Text() == written);

  // Has to be set up before the trigger: the modal dialog holds up the test until the waiting
  // timer fills it in.
  answerNextFileDialog(QStringLiteral("page.html"));
  entry(p.mainWindow, 0, 3)->trigger();  // 名前を付けて保存
  const QString path = folder.filePath(QStringLiteral("page.html"));
  EXPECT_EQ(pad->windowTitle(), path);
  entry(p.mainWindow, 0, 5)->trigger();  // 閉じる
  QApplication::processEvents();
  // processEvents leaves DeferredDelete events in the queue, so they are sent by hand before the
  // windows are counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(p.mainWindow.pads().isEmpty());

  answerNextFileDialog(path);
  click(p.mainWindow.button(FileCommand::Open));
  QApplication::processEvents();
  ASSERT_EQ(p.mainWindow.pads().size(), 1);
  EXPECT_TRUE(p.mainWindow.pads().front()->txtPad().Text() == written);
  EXPECT_EQ(fileBytes(path), encodeCp932(written));
  // These bytes are written out, not taken from encodeCp932, so a mistake in that function cannot
  // hide by standing on both sides of the comparison.
  EXPECT_NE(fileBytes(path).find("<B>\x91\xbe\x8e\x9a</B>"), std::string::npos);  // 太字 in Shift_JIS
}
