// SPDX-License-Identifier: GPL-3.0-or-later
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

#include "platform/qt_text.h"
#include "support/modal_dialog.h"
#include "support/temp_folder.h"
#include "ui/dialogs/qt_common_dialog.h"

namespace {
// Drives the open, save and font dialogs of QtCommonDialog the way a user would and checks what
// comes back. A test registers a whenModal handler before the Show call, because that call returns
// only once the dialog is closed. The handler records what the dialog shows in locals captured by
// reference, then accepts or rejects it, and the expectations run after the return. Tests that
// show a file dialog first move the process's current folder into the fixture's temporary one,
// since returned paths and the folder left behind are compared with it.
const std::vector<FileFilter> kFilters = {
    {u"HTMLﾌｧｲﾙ(*.html;*.htm)", {u"*.html", u"*.htm"}},
    {u"ﾃｷｽﾄﾌｧｲﾙ(*.txt)", {u"*.txt"}},
    {u"全てのﾌｧｲﾙ(*.*)", {u"*.*"}},
};
using Chosen = std::optional<std::u16string>;

// Finds the name box by the object name it has in Qt's own widget dialog. The result is
// dereferenced unchecked, so it must not be called on a native dialog, which has no such child.
QLineEdit& fileNameEdit(QFileDialog& dialog) { return *dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

// Declaration order matters: dialog takes the address of parent, and cwd, declared last, is
// destroyed before folder.
struct CommonDialogTest : ::testing::Test {
  QWidget parent;
  QtCommonDialog dialog{&parent};
  TempFolder folder;
  CurrentFolderGuard cwd;
};

TEST_F(CommonDialogTest, TheFiltersBecomeQtFiltersWithEveryFileMatchingAll) {
  // The description keeps its own parentheses and Qt's patterns follow in a second pair, separated
  // by spaces. "*.*" turns into "*", because as a Qt wildcard it would miss names without a dot.
  EXPECT_EQ(QtCommonDialog::nameFilters(kFilters),
            (QStringList{QStringLiteral("HTMLﾌｧｲﾙ(*.html;*.htm) (*.html *.htm)"),
                         QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt) (*.txt)"), QStringLiteral("全てのﾌｧｲﾙ(*.*) (*)")}));
  EXPECT_TRUE(QtCommonDialog::nameFilters({}).isEmpty());
}

TEST_F(CommonDialogTest, ANameChosenInOpenIsReturnedAndItsFolderBecomesCurrent) {
  std::filesystem::create_directory(folder / "site");
  const auto file = folder / "site" / "index.html";
  TempFolder::writeBytes(file, "<HTML>");
  QString shownFilter;
  QString comboText;
  // Starts as true so that the check below fails if the handler never runs.
  bool native = true;
  whenModal<QFileDialog>([&](QFileDialog& d) {
    shownFilter = d.selectedNameFilter();
    native = !d.testOption(QFileDialog::DontUseNativeDialog);
    comboText = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
    d.setDirectory(QString::fromStdString((folder / "site").string()));  // the user goes to the folder
    // A bare name, so the dialog resolves it against the folder set just before: index.html
    // becomes site/index.html under the temporary folder.
    typeFileName(d, QStringLiteral("index.html"));
  });
  // Starts one level above the chosen file, so that the later check on the current folder can see
  // it move to site.
  std::filesystem::current_path(folder.path());
  const Chosen chosen = dialog.ShowOpen(kFilters);

  EXPECT_FALSE(native);
  EXPECT_TRUE(shownFilter.startsWith(QStringLiteral("HTMLﾌｧｲﾙ(*.html;*.htm)"))) << shownFilter.toStdString();
  // The combo shows only the description, so it is compared whole; selectedNameFilter still
  // carries the pattern part, hence the prefix check before.
  EXPECT_EQ(comboText, QStringLiteral("HTMLﾌｧｲﾙ(*.html;*.htm)"));
  EXPECT_EQ(chosen, fromUtf8(file.string()));
  EXPECT_EQ(std::filesystem::current_path(), folder / "site");
}

TEST_F(CommonDialogTest, SaveOffersTheNameAndReturnsTheFullPath) {
  std::filesystem::current_path(folder.path());
  QString offered;
  whenModal<QFileDialog>([&](QFileDialog& d) {
    offered = fileNameEdit(d).text();
    typeFileName(d, QStringLiteral("新しい.html"));
  });
  const Chosen chosen = dialog.ShowSave(kFilters, u"無題_1");
  EXPECT_EQ(offered, QStringLiteral("無題_1"));
  EXPECT_EQ(chosen, folder.title("新しい.html"));
}

// Qt's dialog reads quotes as a list of names; a typed name is taken as it stands, in both dialogs.
TEST_F(CommonDialogTest, ATypedNameIsTakenLiterally) {
  std::filesystem::current_path(folder.path());
  // Quotes inside, quotes around two words, a leading dash, and leading and doubled spaces: each
  // would change if the name were split, trimmed or unquoted.
  for (const char* name : {"q\"uo te\".html", "\"a\" \"b\"", "-x \".html", " two  spaces .html"}) {
    SCOPED_TRACE(name);
    // The test has created no file with these names yet, so the open dialog must also return a
    // name that does not exist.
    for (bool save : {true, false}) {
      whenModal<QFileDialog>([&](QFileDialog& d) { typeFileName(d, QString::fromUtf8(name)); });
      const Chosen chosen = save ? dialog.ShowSave(kFilters, u"") : dialog.ShowOpen(kFilters);
      EXPECT_EQ(chosen, folder.title(name));
    }
  }
  // An existing file of such a name is replaced only once the user agrees.
  TempFolder::writeBytes(folder / "q\"uo te\".html", "old");
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    int asked = 0;
    whenModal<QFileDialog>([&](QFileDialog& d) {
      // Registered from inside the outer handler, because the question appears while the file
      // dialog is accepting.
      whenModal<QMessageBox>([&](QMessageBox& box) {
        ++asked;
        box.button(answer)->click();
      });
      fileNameEdit(d).setText(QStringLiteral("q\"uo te\".html"));
      // accept is protected in QFileDialog, so it is called through the meta-object. The direct
      // connection makes it return only after the question has been answered.
      QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
      // Answering No leaves the file dialog open; without this reject ShowSave would not return.
      // It is also what makes the No round yield nullopt.
      if (d.isVisible()) d.reject();
    });
    const Chosen chosen = dialog.ShowSave(kFilters, u"");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(chosen, answer == QMessageBox::Yes ? Chosen(folder.title("q\"uo te\".html")) : std::nullopt);
  }
}

// Cancel names no file, not even the offered one.
TEST_F(CommonDialogTest, CancelGivesNothingAndKeepsTheFolder) {
  std::filesystem::current_path(folder.path());
  for (bool save : {false, true}) {
    whenModal<QFileDialog>([](QFileDialog& d) { d.reject(); });
    const Chosen chosen = save ? dialog.ShowSave(kFilters, u"無題_1") : dialog.ShowOpen(kFilters);
    EXPECT_EQ(chosen, std::nullopt) << save;
  }
  // Holds after cancelling both dialogs; only an accepted file may move the current folder.
  EXPECT_EQ(std::filesystem::current_path(), folder.path());
}

TEST_F(CommonDialogTest, TheFontDialogOpensOnTheFontAndReturnsTheChoice) {
  EditorFont font;
  font.name = u"DejaVu Sans";
  font.size = 14;
  // Set on the way in only: the handler's font has no underline, so finding it in the result shows
  // that it was carried over from the argument.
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
  const std::optional<EditorFont> chosen = dialog.ShowFont(font);
  EXPECT_EQ(opened.family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(opened.pointSize(), 14);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->name, u"DejaVu Serif");
  EXPECT_FLOAT_EQ(chosen->size, 10.0f);
  EXPECT_TRUE(chosen->bold);
  EXPECT_TRUE(chosen->italic);
  EXPECT_TRUE(chosen->underline);  // not the dialog's to change

  whenModal<QFontDialog>([](QFontDialog& d) { d.reject(); });
  EXPECT_FALSE(dialog.ShowFont(font));
}

TEST_F(CommonDialogTest, TheFontDialogOffersNoEffects) {
  // The -1 tells a handler that never ran from one that found no visible box.
  int visibleEffects = -1;
  int effects = 0;
  whenModal<QFontDialog>([&](QFontDialog& d) {
    visibleEffects = 0;
    for (const QCheckBox* box : d.findChildren<QCheckBox*>()) {
      ++effects;
      // isVisibleTo asks whether the box would show along with the dialog, so a box hidden on
      // purpose counts as hidden whether or not the dialog is on screen yet.
      visibleEffects += box->isVisibleTo(&d) ? 1 : 0;
    }
    d.accept();
  });
  EXPECT_TRUE(dialog.ShowFont(EditorFont{}));
  EXPECT_GT(effects, 0);  // underline and strike-out are there, only hidden
  EXPECT_EQ(visibleEffects, 0);
}

TEST_F(CommonDialogTest, AFontNameDrawnByASubstituteSurvivesAnUnchangedChoice) {
  // Substitutions belong to the process, not to the fixture, so this one stays in force for tests
  // that run later.
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic")});
  EditorFont font;  // ＭＳ ゴシック, 11
  QString listed;
  whenModal<QFontDialog>([&](QFontDialog& d) {
    listed = d.currentFont().family();
    d.accept();
  });
  const std::optional<EditorFont> chosen = dialog.ShowFont(font);
  ASSERT_TRUE(chosen);
  // Accepting without a change must return the stored name, not the name of the font that draws
  // it. The family the dialog listed is printed on failure.
  EXPECT_EQ(chosen->name, u"ＭＳ ゴシック") << listed.toStdString();
  EXPECT_FLOAT_EQ(chosen->size, 11.0f);
}
}  // namespace
