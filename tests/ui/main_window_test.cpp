// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt_text.h"
#include "ui/editor/pad_editor.h"
#include "ui/menu_table.h"
#include "ui/recording_program.h"
#include "ui/twips.h"

namespace {
// Drives the real main window through its toolbar, menus and keys, and compares what
// RecordingCommands noted with strings built by the same call() overloads. entriesOf flattens a
// menu bar into one list in display order, so that tests can compare it row by row or pick an
// entry by index. Where several actions run in one test, the noted calls are cleared before each,
// so that every result belongs to one action.
QStringList titles(const QList<QAction*>& actions) {
  QStringList list;
  for (QAction* a : actions) list << a->text();
  return list;
}

// Every entry of a menu bar: menu title, caption, shortcut.
struct SeenEntry {
  QString menu;
  QString caption;
  QString shortcut;
  QAction* action;
};
// Reads the bar as it stands at the call, so it must be called again once another window has
// changed the menus. The action pointers are borrowed and good only while the menus keep those
// actions. Every action on the bar needs a submenu, as menu() is used without a check.
std::vector<SeenEntry> entriesOf(QMenuBar* bar) {
  std::vector<SeenEntry> seen;
  for (QAction* menuAction : bar->actions()) {
    for (QAction* a : menuAction->menu()->actions()) {
      if (!a->isSeparator()) seen.push_back({menuAction->text(), a->text(), a->shortcut().toString(), a});
    }
  }
  return seen;
}
}  // namespace

TEST(MainWindow, CaptionAndSize) {
  RecordingProgram p;
  EXPECT_EQ(p.mainWindow.windowTitle(), QStringLiteral("Pelodek"));
  EXPECT_EQ(p.mainWindow.frameGeometry().size(), QSize(720, 500));  // outer size, frame included
  EXPECT_EQ(p.mainWindow.picToolbar()->height(), twipsToPixels(1095));
  EXPECT_EQ(p.mainWindow.picToolbar()->width(), p.mainWindow.width());
}

TEST(MainWindow, EveryButtonSitsInItsPlaceAndReachesItsDispatcher) {
  RecordingProgram p;
  // The loop below checks only the rows the table has, so this count is what notices a row that
  // was lost or added.
  ASSERT_EQ(toolbarButtons().size(), 48u);
  for (const ToolbarButton& b : toolbarButtons()) {
    SCOPED_TRACE(toQString(b.tooltip).toStdString());
    PictureButton* button = p.mainWindow.button(b.command);
    ASSERT_NE(button, nullptr);
    // Table positions are divided by 15 to give pixels, so a left of 360 is expected at x = 24.
    // The size is the same for every button.
    EXPECT_EQ(button->geometry(), QRect(b.left / 15, b.top / 15, 24, 22));
    EXPECT_EQ(button->toolTip(), toQString(b.tooltip));
    EXPECT_FALSE(button->hasBorder());

    // Cleared for each button, so that a size of 1 means this click ran exactly one command.
    p.commands.calls.clear();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_EQ(p.commands.calls.size(), 1u);
    // The visit picks the call() overload for the type the command holds: a TagButton{8} gives
    // "insTag 8", a FileCommand gives "prcFil" and its number.
    EXPECT_EQ(p.commands.calls[0], std::visit([](auto command) { return call(command); }, b.command));
  }
  EXPECT_FALSE(p.commands.anyBorderWhileRunning);  // the click runs after the release
}

TEST(MainWindow, APressedButtonHasABorderUntilReleased) {
  RecordingProgram p;
  PictureButton* bold = p.mainWindow.button(TagButton{8});
  QTest::mousePress(bold, Qt::LeftButton, {}, bold->rect().center());
  EXPECT_TRUE(bold->hasBorder());
  // The press alone must run nothing; the command belongs to the release, after which the border
  // is gone too.
  EXPECT_TRUE(p.commands.calls.empty());
  QTest::mouseRelease(bold, Qt::LeftButton, {}, bold->rect().center());
  EXPECT_FALSE(bold->hasBorder());
  EXPECT_EQ(p.commands.calls, std::vector<std::string>{"insTag 8"});
}

TEST(MainWindow, MenuBarsShowTheirEntriesAndRunTheirCommands) {
  struct Expected {
    const char* menu;
    const char* caption;
    const char* shortcut;
    // The text RecordingCommands must note, or empty where the entry must reach no command, as for
    // the two entries that arrange the windows.
    std::string call;
  };
  // The bar without a document. Its option entries expect false, noted as "prcOpt(main)"; the same
  // entries in padExpected expect true, noted as "prcOpt(pad)", because a document window is then
  // passed along.
  const std::vector<Expected> mainExpected = {
      {"ﾌｧｲﾙ(&F)", "新規作成(&N)", "Ctrl+N", call(FileCommand::New)},
      {"ﾌｧｲﾙ(&F)", "開く(&O)", "Ctrl+O", call(FileCommand::Open)},
      {"ﾌｧｲﾙ(&F)", "終了(&X)", "Ctrl+Q", call(FileCommand::Exit)},
      {"ﾂｰﾙ(&T)", "HTMLの検査(&H)", "F7", call("runToolsMenu", 0)},
      {"ﾂｰﾙ(&T)", "次の問題へ(&N)", "F4", call("runToolsMenu", 1)},
      {"ﾂｰﾙ(&T)", "ライブプレビュー(&L)", "F8", call("runToolsMenu", 2)},
      {"ｵﾌﾟｼｮﾝ(&O)", "ﾂｰﾙﾊﾞｰ表示(&T)", "", call(OptionCommand::Toolbar, false)},
      {"ｵﾌﾟｼｮﾝ(&O)", "ｲﾝﾀｰﾈｯﾄ設定(&I)", "", call(OptionCommand::InternetSettings, false)},
      {"ｵﾌﾟｼｮﾝ(&O)", "可変ﾀｸﾞの登録(&V)", "", call(OptionCommand::VariableTags, false)},
      {"ｵﾌﾟｼｮﾝ(&O)", "ﾌｫﾝﾄの指定(&F)", "", call(OptionCommand::Font, false)},
      {"ﾍﾙﾌﾟ(&H)", "HTML作成例(&X)", "", call(HelpCommand::HtmlExamples)},
      {"ﾍﾙﾌﾟ(&H)", "ﾊﾞｰｼﾞｮﾝ情報(&V)", "", call(HelpCommand::Version)},
  };
  const std::vector<Expected> padExpected = {
      {"ﾌｧｲﾙ(&F)", "新規作成(&N)", "Ctrl+N", call(FileCommand::New)},
      {"ﾌｧｲﾙ(&F)", "開く(&O)", "Ctrl+O", call(FileCommand::Open)},
      {"ﾌｧｲﾙ(&F)", "上書き保存(&S)", "Ctrl+S", call(FileCommand::Save)},
      {"ﾌｧｲﾙ(&F)", "名前を付けて保存(&A)", "", call(FileCommand::SaveAs)},
      {"ﾌｧｲﾙ(&F)", "印刷(&P)", "Ctrl+P", call(FileCommand::Print)},
      {"ﾌｧｲﾙ(&F)", "閉じる(&C)", "", call(FileCommand::Close)},
      {"ﾌｧｲﾙ(&F)", "終了(&X)", "Ctrl+Q", call(FileCommand::Exit)},
      {"編集(&E)", "ｱﾝﾄﾞｩ(&U)", "Ctrl+Z", call(EditCommand::Undo)},
      {"編集(&E)", "切り取り(&T)", "Ctrl+X", call(EditCommand::Cut)},
      {"編集(&E)", "ｺﾋﾟｰ(&C)", "Ctrl+C", call(EditCommand::Copy)},
      {"編集(&E)", "貼り付け(&P)", "Ctrl+V", call(EditCommand::Paste)},
      {"編集(&E)", "削除(&D)", "Del", call(EditCommand::Delete)},
      {"編集(&E)", "全て選択(&A)", "Ctrl+A", call(EditCommand::SelectAll)},
      {"編集(&E)", "検索・置換(&F)", "Ctrl+F", call(EditCommand::Find)},
      {"ﾂｰﾙ(&T)", "HTMLの検査(&H)", "F7", call("runToolsMenu", 0)},
      {"ﾂｰﾙ(&T)", "次の問題へ(&N)", "F4", call("runToolsMenu", 1)},
      {"ﾂｰﾙ(&T)", "ライブプレビュー(&L)", "F8", call("runToolsMenu", 2)},
      {"ｵﾌﾟｼｮﾝ(&O)", "ﾂｰﾙﾊﾞｰ標示(&T)", "", call(OptionCommand::Toolbar, true)},
      {"ｵﾌﾟｼｮﾝ(&O)", "ｲﾝﾀｰﾈｯﾄ設定(&I)", "", call(OptionCommand::InternetSettings, true)},
      {"ｵﾌﾟｼｮﾝ(&O)", "可変ﾀｸﾞの登録(&V)", "", call(OptionCommand::VariableTags, true)},
      {"ｵﾌﾟｼｮﾝ(&O)", "ﾌｫﾝﾄの指定(&F)", "", call(OptionCommand::Font, true)},
      {"ｳｨﾝﾄﾞｳ(&W)", "重ねて表示(&C)", "", ""},
      {"ｳｨﾝﾄﾞｳ(&W)", "並べて表示(&T)", "", ""},
      {"ﾍﾙﾌﾟ(&H)", "HTML作成例(&X)", "", call(HelpCommand::HtmlExamples)},
      {"ﾍﾙﾌﾟ(&H)", "ﾊﾞｰｼﾞｮﾝ情報(&V)", "", call(HelpCommand::Version)},
  };
  RecordingProgram p;
  // Compares by position, so a missing, extra or moved entry fails as well as a wrong caption.
  // Each action is triggered right after its comparison. The ASSERT on the size leaves only this
  // lambda, so the test itself goes on, and it keeps the loop from indexing past the shorter list.
  auto check = [&p](const std::vector<Expected>& expected) {
    const std::vector<SeenEntry> seen = entriesOf(p.mainWindow.menuBar());
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(expected[i].caption);
      EXPECT_EQ(seen[i].menu, QString::fromUtf8(expected[i].menu));
      EXPECT_EQ(seen[i].caption, QString::fromUtf8(expected[i].caption));
      EXPECT_EQ(seen[i].shortcut, QString::fromUtf8(expected[i].shortcut));
      p.commands.calls.clear();
      seen[i].action->trigger();
      // An empty expectation becomes an empty list, not a list holding one empty string; otherwise
      // an entry that rightly notes nothing would fail.
      const std::vector<std::string> call =
          expected[i].call.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected[i].call};
      EXPECT_EQ(p.commands.calls, call);
    }
  };
  check(mainExpected);
  frmPad& pad = p.openPad();
  check(padExpected);
  // Only prcOpt sets lastForm, so this is the window passed by the last option entry that the
  // second check triggered.
  EXPECT_EQ(p.commands.lastForm, &pad);
}

TEST(MainWindow, DeleteAndUndoKeysGoToTheEditMenu) {
  RecordingProgram p;
  frmPad& pad = p.openPad();
  // The recorder changes no text, so any difference from this one at the end would come from the
  // editor handling a key by itself.
  pad.txtPad().setText(u"ab\r\ncd");
  pad.editor().setFocus();
  QTest::keyClick(&pad.editor(), Qt::Key_Delete);
  QTest::keyClick(&pad.editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(p.commands.calls, (std::vector<std::string>{call(EditCommand::Delete), call(EditCommand::Undo)}));
  EXPECT_EQ(pad.txtPad().Text(), u"ab\r\ncd");  // the editor's own handling never ran
}

TEST(MainWindow, FontCommandOfADocumentGivesThatWindowTheWholeFont) {
  RecordingProgram p;
  frmPad& first = p.openPad();
  frmPad& second = p.openPad();
  // Set after both windows are open, so bold or italic found in one of them must have come through
  // the font command.
  p.app.editorFont.bold = true;
  p.app.editorFont.italic = true;
  p.mainWindow.mdiArea()->setActiveSubWindow(&first);
  // The index leaves out separators: 7 file, 7 edit, 3 tool and 3 option entries (0 to 19) come
  // before this one. A new entry in any of those menus shifts it.
  entriesOf(p.mainWindow.menuBar())[20].action->trigger();  // ﾌｫﾝﾄの指定 of the first window
  EXPECT_TRUE(first.textFont().bold);
  EXPECT_TRUE(first.textFont().italic);
  EXPECT_FALSE(second.textFont().bold);
}

TEST(MainWindow, WindowMenuListsTheDocumentsAndActivatesTheChosenOne) {
  RecordingProgram p;
  frmPad& first = p.openPad("/site/Q&A.html");
  frmPad& second = p.openPad();
  // The document's bar has the file, edit, tool and option menus first, which makes the window
  // menu number 4.
  QMenu* windowMenu = second.menus[4];
  // Emitted by hand, so that the menu fills its list without being popped up on the screen.
  emit windowMenu->aboutToShow();
  QList<QAction*> list;
  for (QAction* a : windowMenu->actions()) {
    if (!a->isSeparator()) list << a;
  }
  // Two entries that arrange the windows, then one for each of the two open documents. The checks
  // below index up to 3, hence the ASSERT.
  ASSERT_EQ(list.size(), 4);
  // Named by their captions exactly: an "&" stays an "&", not an access key.
  EXPECT_EQ(titles(list.mid(2)), (QStringList{QStringLiteral("/site/Q&&A.html"), QStringLiteral("無題_2")}));
  // The document opened last is the active one, so the second carries the check mark until the
  // first is chosen.
  EXPECT_FALSE(list[2]->isChecked());
  EXPECT_TRUE(list[3]->isChecked());
  list[2]->trigger();
  EXPECT_EQ(p.mainWindow.mdiArea()->currentSubWindow(), &first);

  emit windowMenu->aboutToShow();  // rebuilt, not appended
  int entries = 0;
  for (QAction* a : windowMenu->actions()) entries += a->isSeparator() ? 0 : 1;
  EXPECT_EQ(entries, 4);
}
