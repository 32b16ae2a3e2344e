/*
 * Drives the program's open, save and font dialogs through real Qt widgets and checks what they
 * hand back. A Show call blocks until its dialog closes, so each test first arms whenModal with
 * the user's part, then calls Show, and checks the results once it returns. The callbacks write
 * what they saw into locals of the test by reference, which works because those locals outlive the
 * blocking call. File tests first make the temporary folder current, since typed names are
 * resolved against it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "core/failure.h"
#include "platform/qt_text.h"
#include "support/modal_dialog.h"
#include "support/temp_folder.h"
#include "ui/qt_common_dialog.h"

namespace {
// Descriptions and patterns alternate between the bars, and semicolons separate the patterns of
// one filter: three filters here.
constexpr char16_t kFilter[] = u"HTMLﾌｧｲﾙ(*.html;*.htm)|*.html;*.htm|ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|全てのﾌｧｲﾙ(*.*)|*.*";

// Relies on the object name inside Qt's own file dialog; a native dialog has no such child.
QLineEdit& fileNameEdit(QFileDialog& dialog) { return *dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

// Members go in reverse order: cwd leaves the temporary folder before folder deletes it, and
// dialog goes before its parent.
struct CommonDialogTest : ::testing::Test {
  QWidget parent;
  QtCommonDialog dialog{&parent};
  TempFolder folder;
  CurrentFolderGuard cwd;

  CommonDialogTest() {
    // Makes a cancelled dialog throw a Failure; a test that wants the quiet form turns this off.
    dialog.CancelError = true;
    dialog.Filter = kFilter;
  }
};

// The last pattern must turn from *.* into *, because Qt would otherwise leave out names without a
// dot. An empty filter text gives no filters at all.
TEST_F(CommonDialogTest, TheFilterTextBecomesQtFiltersWithEveryFileMatchingAll) {
  EXPECT_EQ(QtCommonDialog::nameFilters(kFilter),
            (QStringList{QStringLiteral("HTMLﾌｧｲﾙ(*.html;*.htm) (*.html *.htm)"),
                         QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt) (*.txt)"), QStringLiteral("全てのﾌｧｲﾙ(*.*) (*)")}));
  EXPECT_TRUE(QtCommonDialog::nameFilters(u"").isEmpty());
}

TEST_F(CommonDialogTest, ANameChosenInOpenIsReturnedAndItsFolderBecomesCurrent) {
  std::filesystem::create_directory(folder / "site");
  const auto file = folder / "site" / "index.html";
  TempFolder::writeBytes(file, "<HTML>");
  QString shownFilter;
  QString comboText;
  // Starts as true so that the check below fails if the callback never ran.
  bool native = true;
  whenModal<QFileDialog>([&](QFileDialog& d) {
    shownFilter = d.selectedNameFilter();
    native = !d.testOption(QFileDialog::DontUseNativeDialog);
    comboText = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
    d.setDirectory(QString::fromStdString((folder / "site").string()));  // the user goes to the folder
    typeFileName(d, QStringLiteral("index.html"));
  });
  // Starts one level above site, so the last check can hold only if the dialog changed the current
  // folder.
  std::filesystem::current_path(folder.path());
  dialog.ShowOpen();

  EXPECT_FALSE(native);
  EXPECT_TRUE(shownFilter.startsWith(QStringLiteral("HTMLﾌｧｲﾙ(*.html;*.htm)"))) << shownFilter.toStdString();
  EXPECT_EQ(comboText, QStringLiteral("HTMLﾌｧｲﾙ(*.html;*.htm)"));
  EXPECT_EQ(dialog.FileName, fromUtf8(file.string()));
  EXPECT_EQ(std::filesystem::current_path(), folder / "site");
}

TEST_F(CommonDialogTest, SaveOffersTheNameAndReturnsTheFullPath) {
  std::filesystem::current_path(folder.path());
  dialog.FileName = u"無題_1";
  QString offered;
  whenModal<QFileDialog>([&](QFileDialog& d) {
    offered = fileNameEdit(d).text();
    typeFileName(d, QStringLiteral("新しい.html"));
  });
  dialog.ShowSave();
  EXPECT_EQ(offered, QStringLiteral("無題_1"));
  EXPECT_EQ(dialog.FileName, folder.title("新しい.html"));
}

// Qt's dialog reads quotes as a list of names; a typed name is taken as it stands, in both dialogs.
TEST_F(CommonDialogTest, ATypedNameIsTakenLiterally) {
  std::filesystem::current_path(folder.path());
  for (const char* name : {"q\"uo te\".html", "\"a\" \"b\"", "-x \".html", " two  spaces .html"}) {
    SCOPED_TRACE(name);
    // None of these files has been created when the loop runs, so open too has to accept a name
    // that does not exist yet.
    for (bool save : {true, false}) {
      whenModal<QFileDialog>([&](QFileDialog& d) { typeFileName(d, QString::fromUtf8(name)); });
      save ? dialog.ShowSave() : dialog.ShowOpen();
      EXPECT_EQ(dialog.FileName, folder.title(name));
    }
  }
  // An existing file of such a name is replaced only once the user agrees.
  TempFolder::writeBytes(folder / "q\"uo te\".html", "old");
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    int asked = 0;
    whenModal<QFileDialog>([&](QFileDialog& d) {
      // Armed from inside the outer callback, because the question appears while the file dialog
      // is still open; its timer passes over the file dialog until a message box is the active
      // modal widget.
      whenModal<QMessageBox>([&](QMessageBox& box) {
        ++asked;
        box.button(answer)->click();
      });
      fileNameEdit(d).setText(QStringLiteral("q\"uo te\".html"));
      // QFileDialog::accept is protected, so it is called by name. The direct connection runs it
      // here, question included, before the next line.
      QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
      // After No the file dialog stays open, and ShowSave would not return without this; after Yes
      // it is already closed.
      if (d.isVisible()) d.reject();
    });
    // Emptied so that the No pass can show that a refused name is not stored.
    dialog.FileName.clear();
    try {
      dialog.ShowSave();
    } catch (const Failure& f) {
      EXPECT_TRUE(f.isCancel());
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog.FileName, answer == QMessageBox::Yes ? folder.title("q\"uo te\".html") : u"");
  }
}

TEST_F(CommonDialogTest, CancelRaisesTheCancelErrorAndKeepsTheFolder) {
  std::filesystem::current_path(folder.path());
  for (bool save : {false, true}) {
    whenModal<QFileDialog>([](QFileDialog& d) { d.reject(); });
    try {
      save ? dialog.ShowSave() : dialog.ShowOpen();
      // Reached only when the Show call returned instead of throwing.
      ADD_FAILURE() << "no cancel error";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), Failure::kCancelError);
      EXPECT_TRUE(f.isCancel());
    }
  }
  EXPECT_EQ(std::filesystem::current_path(), folder.path());

  // Without the cancel error a cancelled dialog names no file.
  dialog.CancelError = false;
  // A name is set beforehand, so the empty result proves that cancelling cleared it.
  dialog.FileName = u"無題_1";
  whenModal<QFileDialog>([](QFileDialog& d) { d.reject(); });
  dialog.ShowSave();
  EXPECT_EQ(dialog.FileName, u"");
}

TEST_F(CommonDialogTest, TheFontDialogOpensOnTheFontAndReturnsTheChoice) {
  EditorFont font;
  font.name = u"DejaVu Sans";
  font.size = 14;
  // The font chosen below has no underline, so its survival shows that ShowFont left this field
  // alone.
  font.underline = true;
  QFont opened;
  whenModal<QFontDialog>([&](QFontDialog& d) {
    opened = d.currentFont();
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(10);
    chosen.setBold(true);
    chosen.setItalic(true);
    chosen.setStyleName(QStringLiteral("Bold Italic"));  // the style entry the user picks
    d.setCurrentFont(chosen);
    d.accept();
  });
  dialog.ShowFont(font);
  EXPECT_EQ(opened.family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(opened.pointSize(), 14);
  EXPECT_EQ(font.name, u"DejaVu Serif");
  EXPECT_FLOAT_EQ(font.size, 10.0f);
  EXPECT_TRUE(font.bold);
  EXPECT_TRUE(font.italic);
  EXPECT_TRUE(font.underline);  // not the dialog's to change

  whenModal<QFontDialog>([](QFontDialog& d) { d.reject(); });
  // The throw must leave font as the earlier choice set it.
  EXPECT_THROW(dialog.ShowFont(font), Failure);
  EXPECT_EQ(font.name, u"DejaVu Serif");
}

TEST_F(CommonDialogTest, TheFontDialogOffersEffectsOnlyWhenTheFlagsAskForThem) {
  constexpr int kEffects = 0x100;
  // Runs once with 3, without the effects bit, and once with 3 | 0x100 = 259, with it.
  for (const int flags : {3, 3 | kEffects}) {
    dialog.Flags = flags;
    EditorFont font;
    int visibleEffects = -1;
    whenModal<QFontDialog>([&](QFontDialog& d) {
      visibleEffects = 0;
      // isVisibleTo is false when the box or a parent below the dialog is hidden, so a hidden
      // group takes its boxes out of the count.
      for (const QCheckBox* box : d.findChildren<QCheckBox*>()) visibleEffects += box->isVisibleTo(&d) ? 1 : 0;
      d.accept();
    });
    dialog.ShowFont(font);
    EXPECT_EQ(visibleEffects > 0, (flags & kEffects) != 0) << flags;  // underline and strike-out
  }
}

TEST_F(CommonDialogTest, AFontNameDrawnByASubstituteSurvivesAnUnchangedChoice) {
  // The substitution holds for the whole process and stays after this test.
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic")});
  EditorFont font;  // ＭＳ ゴシック, 11
  QString listed;
  whenModal<QFontDialog>([&](QFontDialog& d) {
    listed = d.currentFont().family();
    d.accept();
  });
  dialog.ShowFont(font);
  // The dialog may list the substitute's family, so that name is only printed on failure;
  // accepting without a change must keep the stored name.
  EXPECT_EQ(font.name, u"ＭＳ ゴシック") << listed.toStdString();
  EXPECT_FLOAT_EQ(font.size, 11.0f);
}
}  // namespace
