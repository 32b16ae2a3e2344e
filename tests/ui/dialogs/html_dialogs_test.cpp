// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/settings_keys.h"
#include "html/style_sheet.h"
#include "html/tag_table.h"
#include "platform/qt_settings_store.h"
#include "platform/qt_text.h"
#include "ui/dialogs/frm_stl1.h"
#include "ui/dialogs/frm_stl2.h"
#include "ui/dialogs/frm_tag.h"
#include "ui/picture_button.h"
#include "ui/windowed_program.h"

using namespace settings_keys;

namespace {

QString qs(std::u16string_view s) { return toQString(std::u16string(s)); }

// Closed dialogs are deleted once the event loop gets to them.
void settle() {
  // The order matters: the first call lets closing dialogs ask for their deletion, and the second
  // carries it out. processEvents alone does not promise to deliver deferred deletions.
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens a dialog through the main window and finds it by type, so T and d must name the same
// dialog. One that is already open is returned as it is. On failure the result is null after a
// recorded error, so callers assert before using it.
template <class T>
T* shownDialog(frmMDI& mainWindow, Dialog d) {
  mainWindow.showDialog(d);
  // A dialog of this type closed earlier must be gone before the search, or findChild could return
  // the old one.
  settle();
  T* dialog = mainWindow.findChild<T*>();
  EXPECT_NE(dialog, nullptr);
  if (dialog) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
  }
  return dialog;
}

// Callers only ask whether a text is contained, so the order of the labels does not matter.
QStringList labelTexts(const QWidget* w) {
  QStringList texts;
  for (const QLabel* l : w->findChildren<QLabel*>()) texts << l->text();
  return texts;
}

// Callers compare the whole list, so a missing, extra or reordered frame fails.
QStringList frameTitles(const QWidget* w) {
  QStringList titles;
  for (const QGroupBox* g : w->findChildren<QGroupBox*>()) titles << g->title();
  return titles;
}

// Modeless, and Enter or Escape in a box does not press a button.
void expectNoDefaultButtons(QWidget* dialog) {
  EXPECT_FALSE(dialog->isModal());
  for (const QPushButton* b : dialog->findChildren<QPushButton*>()) {
    EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
    EXPECT_FALSE(b->autoDefault()) << b->text().toStdString();
  }
}

// The old text is deleted by a key of its own because keyClicks sends nothing for an empty text:
// retype(box, "") must still leave the box empty. As keyClicks knows only ASCII, other text cannot
// go through here.
void retype(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

// Selects from 0 over the full length, so that a tag inserted next goes around the whole text.
void selectAll(frmPad& pad) {
  pad.txtPad().setSelStart(0);
  pad.txtPad().setSelLength(pad.txtPad().length());
}

}  // namespace

TEST(TagButtons, ClickInsertsTheRowAndCarriesItsTooltip) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"abc");
  selectAll(pad);
  QTest::mouseClick(p.mainWindow.button(TagButton{8}), Qt::LeftButton);
  EXPECT_EQ(pad.txtPad().Text(), u"<B>abc</B>");
  // The caret ends behind the closing tag: 3 characters of <B>, 3 of abc and 4 of </B> make 10.
  EXPECT_EQ(pad.txtPad().SelStart(), 10);
  // The undo record holds the text from before the insertion.
  EXPECT_EQ(p.undo().text, u"abc");
  EXPECT_TRUE(p.app.documents.isChanged(pad));
  // A button's number is also its row in the tag table, so a shifted row or button shows up here.
  for (int i = 0; i < kTagCount; ++i) {
    EXPECT_EQ(p.mainWindow.button(TagButton{i})->toolTip(), qs(kTagTable[static_cast<size_t>(i)].tooltip)) << i;
  }
}

TEST(FrmTag, LoadsTheValuesInMemoryAndOkStoresWhatWasTyped) {
  WindowedProgram p;
  // Set before the dialog opens, as it fills its boxes from memory when shown. The Y pair stays
  // empty to show that empty values load as empty boxes.
  p.app.settings.tagXPrefix = u"<!--";
  p.app.settings.tagXSuffix = u"-->";
  frmPad& pad = p.openPad(u"abc");
  auto* dialog = shownDialog<frmTag>(p.mainWindow, Dialog::Tag);
  ASSERT_NE(dialog, nullptr);

  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("可変タグの登録"));
  for (const char* label : {"前タグ", "後タグ", "＜X＞：", "＜Y＞："})
    EXPECT_TRUE(labelTexts(dialog).contains(QString::fromUtf8(label))) << label;
  EXPECT_EQ(dialog->txtTagX1()->text(), QStringLiteral("<!--"));
  EXPECT_EQ(dialog->txtTagX2()->text(), QStringLiteral("-->"));
  EXPECT_EQ(dialog->txtTagY1()->text(), QString());
  EXPECT_EQ(dialog->txtTagY2()->text(), QString());
  EXPECT_GT(dialog->txtTagX1()->width(), dialog->txtTagX2()->width());
  EXPECT_EQ(dialog->cmdOk()->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog->cmdCancel()->text(), QStringLiteral("ｷｬﾝｾﾙ"));
  expectNoDefaultButtons(dialog);

  // The four boxes cover four cases: X1 is emptied, X2 changed, Y1 filled from empty, and Y2 left
  // untouched.
  retype(dialog->txtTagX1(), QString());
  retype(dialog->txtTagX2(), QStringLiteral("</X>"));
  retype(dialog->txtTagY1(), QStringLiteral("<Y a=\"1\">"));
  QTest::keyClick(dialog->txtTagY1(), Qt::Key_Return);
  QTest::keyClick(dialog->txtTagY1(), Qt::Key_Escape);
  EXPECT_TRUE(dialog->isVisible());

  // The toolbar still inserts the confirmed values while the dialog is open.
  selectAll(pad);
  // Button 31 uses the X pair. The boxes already hold an empty prefix and </X>, yet abc still gets
  // <!-- and --> because OK has not been pressed.
  QTest::mouseClick(p.mainWindow.button(TagButton{31}), Qt::LeftButton);
  EXPECT_EQ(pad.txtPad().Text(), u"<!--abc-->");

  QTest::mouseClick(dialog->cmdOk(), Qt::LeftButton);
  settle();
  // Only after settle() can this be null; until then the closed dialog may still be a child of the
  // main window.
  EXPECT_EQ(p.mainWindow.findChild<frmTag*>(), nullptr);
  EXPECT_EQ(p.app.settings.tagXPrefix, u"");
  EXPECT_EQ(p.app.settings.tagXSuffix, u"</X>");
  EXPECT_EQ(p.app.settings.tagYPrefix, u"<Y a=\"1\">");
  EXPECT_EQ(p.app.settings.tagYSuffix, u"");
  // All four keys are written in this order, the untouched Y2 included.
  const std::vector<FakeSettingsStore::Key> order = {keyOf(kTagX1), keyOf(kTagX2), keyOf(kTagY1), keyOf(kTagY2)};
  EXPECT_EQ(p.store.writes, order);

  // Puts the plain text back, as the earlier click has already wrapped it. The same button now
  // adds no prefix and the new suffix.
  pad.txtPad().setText(u"abc");
  selectAll(pad);
  QTest::mouseClick(p.mainWindow.button(TagButton{31}), Qt::LeftButton);
  EXPECT_EQ(pad.txtPad().Text(), u"abc</X>");
}

TEST(FrmTag, CancelChangesNothingAndTheNextShowingStartsAfresh) {
  WindowedProgram p;
  p.app.settings.tagYPrefix = u"<Y>";
  auto* dialog = shownDialog<frmTag>(p.mainWindow, Dialog::Tag);
  ASSERT_NE(dialog, nullptr);
  retype(dialog->txtTagY1(), QStringLiteral("changed"));

  // Showing it again while it is open brings it forward as it is.
  EXPECT_EQ(shownDialog<frmTag>(p.mainWindow, Dialog::Tag), dialog);
  EXPECT_EQ(dialog->txtTagY1()->text(), QStringLiteral("changed"));

  QTest::mouseClick(dialog->cmdCancel(), Qt::LeftButton);
  settle();
  EXPECT_EQ(p.mainWindow.findChild<frmTag*>(), nullptr);
  EXPECT_EQ(p.app.settings.tagYPrefix, u"<Y>");
  // Not a single write may have happened, not even of the old values.
  EXPECT_TRUE(p.store.writes.empty());

  dialog = shownDialog<frmTag>(p.mainWindow, Dialog::Tag);
  ASSERT_NE(dialog, nullptr);
  // The value from memory and not "changed" shows that the boxes were filled anew.
  EXPECT_EQ(dialog->txtTagY1()->text(), QStringLiteral("<Y>"));
}

TEST(FrmStl1, InitialStateAndEachWayOut) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"x");
  auto* dialog = shownDialog<frmStl1>(p.mainWindow, Dialog::Stl1);
  ASSERT_NE(dialog, nullptr);

  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("スタイルシートの挿入"));
  EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("挿入するスタイルシートの種類を指定してください。")));
  EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("注） CSSﾌｧｲﾙの例mystyle.cssは、本ソフトに同封しています。")));
  EXPECT_EQ(frameTitles(dialog), QStringList{QStringLiteral("スタイルシートの種類")});
  const char* captions[] = {
      "<ﾀｸﾞ名 STYLE=\"ﾌﾟﾛﾊﾟﾃｨ:値\">...</ﾀｸﾞ名>",
      "<STYLE TYPE=\"text/css\">...</STYLE>",
      "ﾀｸﾞ名{ﾌﾟﾛﾊﾟﾃｨ:値}",
      "<LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"mystyle.css\">",
      "STYLE=\"ﾌﾟﾛﾊﾟﾃｨ:値\" (既存ﾀｸﾞにSTYLEを追加する場合に使用)",
  };
  for (int i = 0; i < kStyleKindCount; ++i) {
    SCOPED_TRACE(i);
    QRadioButton* option = dialog->optTyp(i);
    EXPECT_EQ(option->text(), QString::fromUtf8(captions[i]));
    // Kind 4 is checked at the start, whatever kind was confirmed before.
    EXPECT_EQ(option->isChecked(), i == 4);
    EXPECT_EQ(option->font().family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_DOUBLE_EQ(option->font().pointSizeF(), 9.75);
    if (i > 0) {
      EXPECT_GT(option->y(), dialog->optTyp(i - 1)->y());
    }
  }
  // Kind 2 is set in to the right under kind 1. mapTo gives both positions in the dialog's
  // coordinates, so the comparison holds even if the two options have different parents.
  EXPECT_GT(dialog->optTyp(2)->mapTo(dialog, QPoint()).x(), dialog->optTyp(1)->mapTo(dialog, QPoint()).x());
  EXPECT_EQ(dialog->cmdOk()->text(), QStringLiteral("ＯＫ"));
  EXPECT_EQ(dialog->cmdCancel()->text(), QStringLiteral("ｷｬﾝｾﾙ"));
  expectNoDefaultButtons(dialog);

  // Cancel keeps the kind.
  p.features.styleSheet.kind = 2;
  // The kind in memory is 2, neither the initial option 4 nor the option 1 clicked here, so
  // storing either of them on Cancel would be noticed.
  QTest::mouseClick(dialog->optTyp(1), Qt::LeftButton);
  QTest::mouseClick(dialog->cmdCancel(), Qt::LeftButton);
  settle();
  EXPECT_EQ(p.mainWindow.findChild<frmStl1*>(), nullptr);
  EXPECT_EQ(p.features.styleSheet.kind, 2);
  EXPECT_EQ(pad.txtPad().Text(), u"x");

  // Afresh: option 4 again; kind 3 goes in at once.
  dialog = shownDialog<frmStl1>(p.mainWindow, Dialog::Stl1);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->optTyp(4)->isChecked());
  selectAll(pad);
  QTest::mouseClick(dialog->optTyp(3), Qt::LeftButton);
  QTest::mouseClick(dialog->cmdOk(), Qt::LeftButton);
  settle();
  EXPECT_EQ(p.mainWindow.findChild<frmStl1*>(), nullptr);
  // Kind 3 needs no properties, so the second dialog must not appear.
  EXPECT_EQ(p.mainWindow.findChild<frmStl2*>(), nullptr);
  EXPECT_EQ(p.features.styleSheet.kind, 3);
  // The LINK tag goes in front of the selection and x stays; nothing is wrapped or replaced.
  EXPECT_EQ(pad.txtPad().Text(), uR"(<LINK REL="stylesheet" TYPE="text/css" HREF="mystyle.css">x)");
  EXPECT_EQ(p.undo().text, u"x");

  // The initial kind 4 opens the property dialog and changes no text.
  dialog = shownDialog<frmStl1>(p.mainWindow, Dialog::Stl1);
  ASSERT_NE(dialog, nullptr);
  // OK without choosing anything takes the preselected option 4.
  QTest::mouseClick(dialog->cmdOk(), Qt::LeftButton);
  settle();
  EXPECT_EQ(p.mainWindow.findChild<frmStl1*>(), nullptr);
  auto* properties = p.mainWindow.findChild<frmStl2*>();
  ASSERT_NE(properties, nullptr);
  EXPECT_TRUE(properties->isVisible());
  EXPECT_EQ(p.features.styleSheet.kind, 4);
  // Still the text from the LINK step: kind 4 waits for the property dialog before it inserts
  // anything.
  EXPECT_EQ(pad.txtPad().Text(), uR"(<LINK REL="stylesheet" TYPE="text/css" HREF="mystyle.css">x)");
}

TEST(FrmStl2, InitialStateOkAndCancel) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"x");
  auto* dialog = shownDialog<frmStl2>(p.mainWindow, Dialog::Stl2);
  ASSERT_NE(dialog, nullptr);

  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("タグ及びプロパティの指定"));
  EXPECT_EQ(dialog->font().family(), QStringLiteral("ＭＳ ゴシック"));
  EXPECT_DOUBLE_EQ(dialog->font().pointSizeF(), 9.75);
  EXPECT_EQ(frameTitles(dialog), (QStringList{QStringLiteral("タグ名の指定"), QStringLiteral("プロパティの指定")}));
  const QStringList labels = labelTexts(dialog);
  EXPECT_TRUE(
      labels.contains(QStringLiteral("注）既存ﾀｸﾞにSTYLEを追加する場合は、どのﾀｸﾞが指定されていてもかまいません。")));
  // This label closes the bracket opened in the caption of the last tag option; the box for the
  // tag name belongs between them.
  EXPECT_TRUE(labels.contains(QStringLiteral(")")));
  const char* tags[] = {"BODY", "P", "DIV", "SPAN", "H1", "H2", "H3", "H4", "H5", "H6", "その他 (タグ名:"};
  // The bound is included, because the option for another tag name comes after the ten fixed ones.
  for (int i = 0; i <= kOtherTagOption; ++i) {
    EXPECT_EQ(dialog->optTag(i)->text(), QString::fromUtf8(tags[i])) << i;
    EXPECT_EQ(dialog->optTag(i)->isChecked(), i == 1) << i;
  }
  // Options 0 to 3 share the first line, and 4 starts further down.
  EXPECT_EQ(dialog->optTag(3)->y(), dialog->optTag(0)->y());
  EXPECT_GT(dialog->optTag(4)->y(), dialog->optTag(0)->y());
  EXPECT_GT(dialog->optTag(10)->y(), dialog->optTag(9)->y());
  // The box starts with one space, not empty.
  EXPECT_EQ(dialog->txtTag()->text(), QStringLiteral(" "));

  struct Row {
    const char* caption;
    const char* value;
  };
  // The position in this table is the property number used with chkPrp and txtPrp, so row 8 is
  // color and row 15 font-weight.
  const Row rows[] = {{"background:url(", ".gif"},
                      {"background:", "white"},
                      {"margin-top:", ""},
                      {"margin-left:", ""},
                      {"margin-right:", ""},
                      {"position:", "absolute"},
                      {"top:", ""},
                      {"left:", ""},
                      {"color:", "red"},
                      {"text-align:", "center"},
                      {"text-indent:", ""},
                      {"text-decoration:", "underline"},
                      {"line-height:", "130"},
                      {"font-family:", "ＭＳ ゴシック"},
                      {"font-size:", ""},
                      {"font-weight:", "bold"},
                      {"font-style:", "italic"}};
  for (int i = 0; i < kStylePropertyCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dialog->chkPrp(i)->text(), QString::fromUtf8(rows[i].caption));
    EXPECT_FALSE(dialog->chkPrp(i)->isChecked());
    EXPECT_EQ(dialog->txtPrp(i)->text(), QString::fromUtf8(rows[i].value));
  }
  // Rows 0 to 8 down the left column, 9 to 16 down the right one.
  EXPECT_GT(dialog->chkPrp(8)->y(), dialog->chkPrp(0)->y());
  EXPECT_EQ(dialog->chkPrp(9)->y(), dialog->chkPrp(0)->y());
  EXPECT_GT(dialog->chkPrp(9)->x(), dialog->txtPrp(0)->x());
  // Only labels that consist of nothing but a unit are counted, so the notes and the closing
  // bracket do not add to the total.
  const int unitLabels = static_cast<int>(std::count_if(labels.begin(), labels.end(), [](const QString& t) {
    return t == QStringLiteral("px") || t == QStringLiteral("pt") || t == QStringLiteral("%");
  }));
  EXPECT_EQ(unitLabels, 8);
  EXPECT_EQ(dialog->cmdOk()->text(), QStringLiteral("ＯＫ"));
  EXPECT_EQ(dialog->cmdCancel()->text(), QStringLiteral("ｷｬﾝｾﾙ"));
  expectNoDefaultButtons(dialog);

  // Ticked only so that the next showing can prove it starts unticked.
  QTest::mouseClick(dialog->chkPrp(8), Qt::LeftButton);
  EXPECT_TRUE(dialog->chkPrp(8)->isChecked());
  QTest::mouseClick(dialog->cmdCancel(), Qt::LeftButton);
  settle();
  EXPECT_EQ(p.mainWindow.findChild<frmStl2*>(), nullptr);
  EXPECT_EQ(pad.txtPad().Text(), u"x");

  // Afresh after Cancel; kind 0 with the other tag typed and an empty value with a unit.
  dialog = shownDialog<frmStl2>(p.mainWindow, Dialog::Stl2);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->chkPrp(8)->isChecked());
  // The kind is set directly, without going through the first dialog. Kind 0 puts a whole tag with
  // a STYLE attribute around the selection.
  p.features.styleSheet.kind = 0;
  QTest::mouseClick(dialog->optTag(10), Qt::LeftButton);
  retype(dialog->txtTag(), QStringLiteral("TD"));
  // Ticked in the order 15, 2, 13, but the result lists them by row: 2, 13, 15. Row 2 has no value
  // and still gets its unit, giving margin-top:px, and the font name is put in single quotes.
  // Semicolons stand between the properties, with none at the end.
  QTest::mouseClick(dialog->chkPrp(15), Qt::LeftButton);
  QTest::mouseClick(dialog->chkPrp(2), Qt::LeftButton);
  QTest::mouseClick(dialog->chkPrp(13), Qt::LeftButton);
  selectAll(pad);
  QTest::mouseClick(dialog->cmdOk(), Qt::LeftButton);
  settle();
  EXPECT_EQ(p.mainWindow.findChild<frmStl2*>(), nullptr);
  EXPECT_EQ(pad.txtPad().Text(), uR"(<TD STYLE="margin-top:px;font-family:'ＭＳ ゴシック';font-weight:bold">x</TD>)");
  EXPECT_EQ(p.undo().text, u"x");
}

// The property dialog uses the kind in force when its OK is pressed, not the one it was opened
// with. It is opened under kind 0 and confirmed under kind 1.
TEST(FrmStl2, KindConfirmedAgainWhileOpenCountsAtOk) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"x");
  auto* kinds = shownDialog<frmStl1>(p.mainWindow, Dialog::Stl1);
  ASSERT_NE(kinds, nullptr);
  QTest::mouseClick(kinds->optTyp(0), Qt::LeftButton);
  QTest::mouseClick(kinds->cmdOk(), Qt::LeftButton);
  settle();
  auto* properties = p.mainWindow.findChild<frmStl2*>();
  ASSERT_NE(properties, nullptr);
  // This dialog was opened by the other one's OK and not by shownDialog, so the wait for its
  // window is made here.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(properties));
  QTest::mouseClick(properties->chkPrp(8), Qt::LeftButton);
  QTest::mouseClick(properties->chkPrp(15), Qt::LeftButton);

  kinds = shownDialog<frmStl1>(p.mainWindow, Dialog::Stl1);
  ASSERT_NE(kinds, nullptr);
  // Going from 1 to 2 and back checks that either option can replace the other. Kind 1 is the one
  // confirmed.
  QTest::mouseClick(kinds->optTyp(1), Qt::LeftButton);
  QTest::mouseClick(kinds->optTyp(2), Qt::LeftButton);
  EXPECT_TRUE(kinds->optTyp(2)->isChecked());
  QTest::mouseClick(kinds->optTyp(1), Qt::LeftButton);
  selectAll(pad);
  QTest::mouseClick(kinds->cmdOk(), Qt::LeftButton);
  settle();
  // Kind 1 wraps the selection in a STYLE element at once, without asking for properties.
  EXPECT_EQ(pad.txtPad().Text(), uR"(<STYLE TYPE="text/css">x</STYLE>)");
  // Must be the same dialog with its ticks kept, since its OK is pressed next.
  ASSERT_EQ(p.mainWindow.findChild<frmStl2*>(), properties);
  EXPECT_TRUE(properties->chkPrp(8)->isChecked());

  pad.txtPad().setText(u"y");
  selectAll(pad);
  QTest::mouseClick(properties->cmdOk(), Qt::LeftButton);
  settle();
  // Kind 1 yields the bare declarations in front of the selected y. Under the kind 0 it was opened
  // with, the result would have been a P tag with a STYLE attribute around y.
  EXPECT_EQ(pad.txtPad().Text(), u"color:red;font-weight:boldy");
}

TEST(FrmStl2, OkWithNoDocumentLeftOnlyCloses) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"x");
  auto* dialog = shownDialog<frmStl2>(p.mainWindow, Dialog::Stl2);
  ASSERT_NE(dialog, nullptr);
  // The pad reference must not be used after this, as settle() carries out pending deletions.
  pad.close();
  settle();
  // OK has nowhere to insert now and must still close the dialog.
  QTest::mouseClick(dialog->cmdOk(), Qt::LeftButton);
  settle();
  EXPECT_EQ(p.mainWindow.findChild<frmStl2*>(), nullptr);
  // No document is left, so there is no undo record to snapshot into, and none was made.
  EXPECT_EQ(p.mainWindow.activePad(), nullptr);
}

namespace {
// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  // The members are initialised before the body runs, so the old value and whether there was one
  // are read before the variable is overwritten.
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again, not left behind empty: programs may
    // treat the two differently.
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; a string literal does.
  const char* name_;
  QByteArray old_;
  bool had_;
};
}  // namespace

TEST(FrmTag, OkWritesTheRealSettingsFile) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // Both need a name, as an unnamed object would restore the variable at the end of its own line.
  // Declared after home, they restore the variables before the folder is removed.
  ScopedEnv config("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  ScopedEnv data("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
  {
    // The inner block ends the program and its store before the file is examined, so the checks
    // see only what was really saved.
    BasicWindowedProgram<QtSettingsStore> p;
    auto* dialog = shownDialog<frmTag>(p.mainWindow, Dialog::Tag);
    ASSERT_NE(dialog, nullptr);
    retype(dialog->txtTagX1(), QStringLiteral("<SPAN CLASS=\"x\">"));
    retype(dialog->txtTagX2(), QStringLiteral("</SPAN>"));
    retype(dialog->txtTagY1(), QString());
    // Outer spaces, a semicolon and an equals sign all have to survive being written to the file
    // and read back.
    retype(dialog->txtTagY2(), QStringLiteral(" ; = "));
    QTest::mouseClick(dialog->cmdOk(), Qt::LeftButton);
    settle();
  }
  const QString file = home.path() + QStringLiteral("/config/Pelodek/Pelodek.conf");
  ASSERT_TRUE(QFileInfo::exists(file));
  // A new store stands for the next start of the program. The fallback "?" differs from every
  // value typed, so a key that was not written cannot pass, not even for the emptied box.
  QtSettingsStore reread;
  EXPECT_EQ(reread.get(kTagX1.section, kTagX1.key, u"?"), u"<SPAN CLASS=\"x\">");
  EXPECT_EQ(reread.get(kTagX2.section, kTagX2.key, u"?"), u"</SPAN>");
  EXPECT_EQ(reread.get(kTagY1.section, kTagY1.key, u"?"), u"");
  EXPECT_EQ(reread.get(kTagY2.section, kTagY2.key, u"?"), u" ; = ");
}
