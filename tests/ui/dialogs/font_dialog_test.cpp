// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "support/modal_dialog.h"
#include "ui/dialogs/qt_common_dialog.h"

namespace {

// Checks that the font dialog keeps working with a stored font name that another installed font
// draws. The handlers reach into Qt's dialog: its list views are taken by position, families at 0
// and sizes at 2, and the sample box by object name. choose picks list entries as a user would,
// drawsText looks at the painted sample, and the font returned by ShowFont is checked after the
// dialog closes.
QListView* families(QFontDialog& d) { return d.findChildren<QListView*>().value(0); }
QLineEdit* sample(QFontDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit")); }

// The text must match an entry exactly. When none does, the assertion leaves only this function:
// the handler goes on to accept the dialog, so ShowFont still returns and the test is marked as
// failed.
void choose(QListView* list, const QString& text) {
  const QModelIndexList found =
      list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty()) << text.toStdString();
  list->setCurrentIndex(found.first());
}

// Whether the sample box shows anything darker than its background.
bool drawsText(QLineEdit* box) {
  const QImage picture = box->grab().toImage();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // qGray runs from 0 for black to 255 for white, so pale pixels at the edges of smoothed
      // glyphs do not count as text.
      if (qGray(picture.pixel(x, y)) < 100) return true;
    }
  }
  return false;
}

struct FontDialogTest : ::testing::Test {
  QWidget parent;
  QtCommonDialog dialog{&parent};
  EditorFont font;  // ＭＳ ゴシック, 11, as stored
};

}  // namespace

TEST_F(FontDialogTest, ShowsTheStoredNameSelectedAndDrawsTheSampleInTheSubstitute) {
  QString selected, sampleFamily, drawnWith, sampleText;
  int sampleHeight = 0;
  bool drawn = false;
  whenModal<QFontDialog>([&](QFontDialog& d) {
    // Sized, shown and processed first, so that the layout is settled before the height is read
    // and the box is painted.
    d.resize(500, 360);
    d.show();
    QApplication::processEvents();
    selected = families(d)->currentIndex().data().toString();
    sampleFamily = sample(d)->font().family();
    // font() gives the family that was asked for, QFontInfo the one actually used; the test needs
    // both to tell the stored name from its substitute.
    drawnWith = QFontInfo(sample(d)->font()).family();
    sampleText = sample(d)->text();
    sampleHeight = sample(d)->height();
    drawn = drawsText(sample(d));
    d.accept();
  });
  // value() throws if the dialog gave no font, which fails the test at this point.
  font = dialog.ShowFont(font).value();
  EXPECT_EQ(selected, QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(sampleFamily, QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(drawnWith, QStringLiteral("IPAGothic"));
  EXPECT_FALSE(sampleText.isEmpty());
  EXPECT_GE(sampleHeight, 20);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(font.name, u"ＭＳ ゴシック");
  EXPECT_FLOAT_EQ(font.size, 11.0f);
}

TEST_F(FontDialogTest, TheStoredNameCanBeLeftAndChosenAgainWithAnotherSize) {
  whenModal<QFontDialog>([](QFontDialog& d) {
    // Moves away first, so that choosing the stored name again is a real change of the current
    // entry.
    choose(families(d), QStringLiteral("IPAMincho"));
    choose(families(d), QStringLiteral("ＭＳ ゴシック"));
    choose(d.findChildren<QListView*>().value(2), QStringLiteral("14"));
    d.accept();
  });
  font = dialog.ShowFont(font).value();
  EXPECT_EQ(font.name, u"ＭＳ ゴシック");
  EXPECT_FLOAT_EQ(font.size, 14.0f);

  // The substitute chosen by its own name is a choice of its own.
  whenModal<QFontDialog>([](QFontDialog& d) {
    choose(families(d), QStringLiteral("IPAGothic"));
    d.accept();
  });
  // Opens on the result of the first round, the stored name at size 14.
  font = dialog.ShowFont(font).value();
  // The name is not turned back into the stored one, although both are drawn with the same font.
  EXPECT_EQ(font.name, u"IPAGothic");
}
