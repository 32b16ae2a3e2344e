// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "core/utf.h"
#include "platform/module_html_checker.h"
#include "platform/qt_text.h"
#include "ui/html_check_panel.h"
#include "ui/windowed_program.h"

namespace {

const std::u16string kPage =
    u"<!DOCTYPE html>\r\n"
    u"<html lang=\"ja\"><head><title>見出し</title></head><body>\r\n"
    u"<p>日本語</span></p>\r\n"
    u"<p>写真：<img src=\"a.png\"></p>\r\n"
    u"<p id=\"a\">x</p>\t<p id=\"a\">y</p>\r\n"
    u"</body></html>\r\n";

// The real program with the check's module as the program loads it.
struct Program : WindowedProgram {
  // The app is given only a pointer to this member, so the checker lives exactly as long as the
  // Program object the test holds.
  ModuleHtmlChecker checker{std::filesystem::path(PELODEK_BINARY_DIR) / "pelodek-tidy.so"};
  Program() { app.htmlChecker = &checker; }

  // F7 goes to the editor as a key press, so the editor needs the focus first. After this the
  // panel and its rows can be reached through the main window.
  frmPad& openChecked() {
    frmPad& pad = openPad(kPage);
    pad.editor().setFocus();
    QTest::keyClick(&pad.editor(), Qt::Key_F7);
    QApplication::processEvents();
    return pad;
  }
  // Follows the panel pointer without a test for null, so call openChecked first.
  QTreeWidget& rows() { return *mainWindow.htmlCheckPanel()->rows(); }
  void enterOnRow(int row) {
    rows().setFocus();
    rows().setCurrentItem(rows().topLevelItem(row));
    QTest::keyClick(&rows(), Qt::Key_Return);
    QApplication::processEvents();
  }
};

QStringList rowText(QTreeWidget& rows, int row) {
  QStringList cells;
  for (int c = 0; c < 4; ++c) cells << rows.topLevelItem(row)->text(c);
  return cells;
}

// nth counts from 1. The search starts at npos + 1, which wraps to 0, and each later one starts
// just behind the last hit. Text that is not found by the last search comes back as -1.
int32_t offsetOf(const std::u16string& text, std::u16string_view what, int nth = 1) {
  size_t at = std::u16string::npos;
  for (int i = 0; i < nth; ++i) at = text.find(what, at + 1);
  return static_cast<int32_t>(at);
}

TEST(HtmlCheckPanel, F7ListsTheMessagesAndEnterOnTheThirdRowSelectsItsCharacter) {
  Program p;
  frmPad& pad = p.openChecked();
  HtmlCheckPanel* panel = p.mainWindow.htmlCheckPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(panel->windowTitle().startsWith(QStringLiteral("HTMLの検査：無題_1　")));
  ASSERT_GE(p.rows().topLevelItemCount(), 3);
  EXPECT_EQ(rowText(p.rows(), 0), (QStringList{"3", "7", "警告", "ここにあるはずのない </span> があります"}));
  EXPECT_EQ(rowText(p.rows(), 1), (QStringList{"4", "7", "警告", "<img> に \"alt\" 属性がありません"}));
  EXPECT_EQ(rowText(p.rows(), 2), (QStringList{"5", "17", "警告", "<p> のアンカー \"a\" はすでに定義されています"}));
  // The number of information messages is left open; only errors and warnings are fixed.
  EXPECT_TRUE(panel->counts()->text().startsWith(QStringLiteral("エラー 0　警告 3　情報 ")));
  EXPECT_EQ(pad.txtPad().Text(), kPage) << "the check changes nothing";

  p.enterOnRow(2);
  EXPECT_EQ(pad.txtPad().SelStart(), offsetOf(kPage, u"<p id", 2));
  EXPECT_EQ(pad.txtPad().SelText(), u"<");
  EXPECT_TRUE(pad.editor().hasFocus());
  EXPECT_EQ(pad.txtPad().Text(), kPage) << "the Enter that went there is not typed";
  EXPECT_FALSE(p.app.documents.isChanged(pad));
}

TEST(HtmlCheckPanel, RowsFollowTheEditsAndF4GoesToTheNextPlace) {
  Program p;
  frmPad& pad = p.openChecked();
  // Typed in front of every place.
  pad.txtPad().setSelStart(offsetOf(kPage, u"<p>日本語"));
  // The three letters go in before all three places, so each row must now lead 3 characters
  // further than where the check found it. The expected offsets are looked up in the edited text.
  QTest::keyClicks(&pad.editor(), QStringLiteral("abc"));
  QApplication::processEvents();
  const std::u16string edited = pad.txtPad().Text();
  ASSERT_EQ(edited.size(), kPage.size() + 3);
  EXPECT_TRUE(p.mainWindow.htmlCheckPanel()->counts()->text().contains(QStringLiteral("変更")));

  p.enterOnRow(1);
  EXPECT_EQ(pad.txtPad().SelStart(), offsetOf(edited, u"<img"));
  QTest::keyClick(&pad.editor(), Qt::Key_F4);
  EXPECT_EQ(pad.txtPad().SelStart(), offsetOf(edited, u"<p id", 2));
  EXPECT_EQ(p.rows().currentItem(), p.rows().topLevelItem(2));
  // From the last place back to the first.
  QTest::keyClick(&pad.editor(), Qt::Key_F4);
  EXPECT_EQ(pad.txtPad().SelStart(), offsetOf(edited, u"</span>"));

  // A double click goes there too.
  QTreeWidget& rows = p.rows();
  // The rectangle is in the coordinates of the viewport, so the mouse events go to the viewport
  // and not to the tree itself.
  const QRect second = rows.visualItemRect(rows.topLevelItem(1));
  QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(rows.viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(pad.txtPad().SelStart(), offsetOf(edited, u"<img"));

  // Once the document is gone the rows go nowhere and say so.
  pad.closeAccepted = true;
  // The reference pad is dead from here on. The rows belong to the panel, so Enter can still be
  // pressed on one.
  delete &pad;
  QApplication::processEvents();
  p.enterOnRow(0);
  EXPECT_TRUE(p.mainWindow.htmlCheckPanel()->counts()->text().contains(QStringLiteral("閉じられました")));
}

TEST(HtmlCheckPanel, TheToolsMenuStandsAfterEditAndThePanelKeepsItsHeight) {
  Program p;
  // Stored before the page is opened and checked, so that the panel finds the height when it first
  // appears.
  p.store.values[{u"HtmlCheck", u"panelheight"}] = u"150";
  frmPad& pad = p.openChecked();
  QStringList titles;
  for (QMenu* m : pad.menus) titles << m->title();
  EXPECT_EQ(titles.indexOf(QStringLiteral("ﾂｰﾙ(&T)")), titles.indexOf(QStringLiteral("編集(&E)")) + 1);
  HtmlCheckPanel* panel = p.mainWindow.htmlCheckPanel();
  EXPECT_NEAR(panel->height(), 150, 2);
  p.mainWindow.resizeDocks({panel}, {210}, Qt::Vertical);
  QApplication::processEvents();
  panel->close();
  // Compared with the height the panel really has, as the layout need not grant exactly the 210
  // asked for.
  EXPECT_EQ(std::stoi(toUtf8(p.store.values[{u"HtmlCheck", u"panelheight"}])), panel->height());
}

}  // namespace
