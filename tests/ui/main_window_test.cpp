#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt_text.h"
#include "ui/menu_table.h"
#include "ui/pad_editor.h"
#include "ui/recording_program.h"
#include "ui/twips.h"

namespace {
const char* dispatcherOf(ButtonArray array) {
  switch (array) {
    case ButtonArray::imgFil: return "prcFil";
    case ButtonArray::imgEdt: return "prcEdt";
    case ButtonArray::imgTag: return "insTag";
    case ButtonArray::imgTol: return "imgTol";
  }
  return "";
}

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
  ASSERT_EQ(toolbarButtons().size(), 48u);
  for (const ToolbarButton& b : toolbarButtons()) {
    SCOPED_TRACE(toQString(b.tooltip).toStdString());
    PictureButton* button = p.mainWindow.button(b.array, b.index);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(b.left / 15, b.top / 15, 24, 22));
    EXPECT_EQ(button->toolTip(), toQString(b.tooltip));
    EXPECT_FALSE(button->hasBorder());

    p.commands.calls.clear();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_EQ(p.commands.calls.size(), 1u);
    EXPECT_EQ(p.commands.calls[0], std::string(dispatcherOf(b.array)) + " " + std::to_string(b.index));
  }
  EXPECT_FALSE(p.commands.anyBorderWhileRunning);  // the click runs after the release
}

TEST(MainWindow, APressedButtonHasABorderUntilReleased) {
  RecordingProgram p;
  PictureButton* bold = p.mainWindow.button(ButtonArray::imgTag, 8);
  QTest::mousePress(bold, Qt::LeftButton, {}, bold->rect().center());
  EXPECT_TRUE(bold->hasBorder());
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
    const char* call;
  };
  const std::vector<Expected> mainExpected = {
      {"ﾌｧｲﾙ(&F)", "新規作成(&N)", "Ctrl+N", "prcFil 0"},
      {"ﾌｧｲﾙ(&F)", "開く(&O)", "Ctrl+O", "prcFil 1"},
      {"ﾌｧｲﾙ(&F)", "終了(&X)", "Ctrl+Q", "prcFil 6"},
      {"ｵﾌﾟｼｮﾝ(&O)", "ﾂｰﾙﾊﾞｰ表示(&T)", "", "prcOpt(main) 0"},
      {"ｵﾌﾟｼｮﾝ(&O)", "ｲﾝﾀｰﾈｯﾄ設定(&I)", "", "prcOpt(main) 1"},
      {"ｵﾌﾟｼｮﾝ(&O)", "可変ﾀｸﾞの登録(&V)", "", "prcOpt(main) 2"},
      {"ｵﾌﾟｼｮﾝ(&O)", "ﾌｫﾝﾄの指定(&F)", "", "prcOpt(main) 3"},
      {"ﾍﾙﾌﾟ(&H)", "HTML作成例(&X)", "", "prcHlp 1"},
      {"ﾍﾙﾌﾟ(&H)", "ﾊﾞｰｼﾞｮﾝ情報(&V)", "", "prcHlp 2"},
  };
  const std::vector<Expected> padExpected = {
      {"ﾌｧｲﾙ(&F)", "新規作成(&N)", "Ctrl+N", "prcFil 0"},
      {"ﾌｧｲﾙ(&F)", "開く(&O)", "Ctrl+O", "prcFil 1"},
      {"ﾌｧｲﾙ(&F)", "上書き保存(&S)", "Ctrl+S", "prcFil 2"},
      {"ﾌｧｲﾙ(&F)", "名前を付けて保存(&A)", "", "prcFil 3"},
      {"ﾌｧｲﾙ(&F)", "印刷(&P)", "Ctrl+P", "prcFil 4"},
      {"ﾌｧｲﾙ(&F)", "閉じる(&C)", "", "prcFil 5"},
      {"ﾌｧｲﾙ(&F)", "終了(&X)", "Ctrl+Q", "prcFil 6"},
      {"編集(&E)", "ｱﾝﾄﾞｩ(&U)", "Ctrl+Z", "prcEdt 0"},
      {"編集(&E)", "切り取り(&T)", "Ctrl+X", "prcEdt 1"},
      {"編集(&E)", "ｺﾋﾟｰ(&C)", "Ctrl+C", "prcEdt 2"},
      {"編集(&E)", "貼り付け(&P)", "Ctrl+V", "prcEdt 3"},
      {"編集(&E)", "削除(&D)", "Del", "prcEdt 4"},
      {"編集(&E)", "全て選択(&A)", "Ctrl+A", "prcEdt 5"},
      {"編集(&E)", "検索・置換(&F)", "Ctrl+F", "prcEdt 6"},
      {"ｵﾌﾟｼｮﾝ(&O)", "ﾂｰﾙﾊﾞｰ標示(&T)", "", "prcOpt(pad) 0"},
      {"ｵﾌﾟｼｮﾝ(&O)", "ｲﾝﾀｰﾈｯﾄ設定(&I)", "", "prcOpt(pad) 1"},
      {"ｵﾌﾟｼｮﾝ(&O)", "可変ﾀｸﾞの登録(&V)", "", "prcOpt(pad) 2"},
      {"ｵﾌﾟｼｮﾝ(&O)", "ﾌｫﾝﾄの指定(&F)", "", "prcOpt(pad) 3"},
      {"ｳｨﾝﾄﾞｳ(&W)", "重ねて表示(&C)", "", ""},
      {"ｳｨﾝﾄﾞｳ(&W)", "並べて表示(&T)", "", ""},
      {"ﾍﾙﾌﾟ(&H)", "HTML作成例(&X)", "", "prcHlp 1"},
      {"ﾍﾙﾌﾟ(&H)", "ﾊﾞｰｼﾞｮﾝ情報(&V)", "", "prcHlp 2"},
  };
  RecordingProgram p;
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
      const std::vector<std::string> call =
          *expected[i].call ? std::vector<std::string>{expected[i].call} : std::vector<std::string>{};
      EXPECT_EQ(p.commands.calls, call);
    }
  };
  check(mainExpected);
  frmPad& pad = p.openPad(u"無題_1");
  check(padExpected);
  EXPECT_EQ(p.commands.lastForm, &pad);
}

TEST(MainWindow, DeleteAndUndoKeysGoToTheEditMenu) {
  RecordingProgram p;
  frmPad& pad = p.openPad(u"無題_1");
  pad.txtPad().setText(u"ab\r\ncd");
  pad.editor().setFocus();
  QTest::keyClick(&pad.editor(), Qt::Key_Delete);
  QTest::keyClick(&pad.editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(p.commands.calls, (std::vector<std::string>{"prcEdt 4", "prcEdt 0"}));
  EXPECT_EQ(pad.txtPad().Text(), u"ab\r\ncd");  // the editor's own handling never ran
}

TEST(MainWindow, FontCommandOfADocumentGivesThatWindowTheWholeFont) {
  RecordingProgram p;
  frmPad& first = p.openPad(u"a");
  frmPad& second = p.openPad(u"b");
  p.app.editorFont.bold = true;
  p.app.editorFont.italic = true;
  p.mainWindow.mdiArea()->setActiveSubWindow(&first);
  entriesOf(p.mainWindow.menuBar())[17].action->trigger();  // ﾌｫﾝﾄの指定 of the first window
  EXPECT_TRUE(first.textFont().bold);
  EXPECT_TRUE(first.textFont().italic);
  EXPECT_FALSE(second.textFont().bold);
}

TEST(MainWindow, WindowMenuListsTheDocumentsAndActivatesTheChosenOne) {
  RecordingProgram p;
  frmPad& first = p.openPad(u"/site/Q&A.html");
  frmPad& second = p.openPad(u"無題_2");
  QMenu* windowMenu = second.menus[3];
  emit windowMenu->aboutToShow();
  QList<QAction*> list;
  for (QAction* a : windowMenu->actions()) {
    if (!a->isSeparator()) list << a;
  }
  ASSERT_EQ(list.size(), 4);
  // Named by their captions exactly: an "&" stays an "&", not an access key.
  EXPECT_EQ(titles(list.mid(2)), (QStringList{QStringLiteral("/site/Q&&A.html"), QStringLiteral("無題_2")}));
  EXPECT_FALSE(list[2]->isChecked());
  EXPECT_TRUE(list[3]->isChecked());
  list[2]->trigger();
  EXPECT_EQ(p.mainWindow.mdiArea()->currentSubWindow(), &first);

  emit windowMenu->aboutToShow();  // rebuilt, not appended
  int entries = 0;
  for (QAction* a : windowMenu->actions()) entries += a->isSeparator() ? 0 : 1;
  EXPECT_EQ(entries, 4);
}
