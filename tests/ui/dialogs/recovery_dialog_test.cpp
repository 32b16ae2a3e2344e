// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "ui/dialogs/recovery_dialog.h"

namespace {
// Clicks through the recovery dialog as a user would and compares its list and its reported
// choices with the offers it was given. Buttons are looked up by their whole caption, mnemonic
// included, so a changed caption yields null. One dialog is decided row by row and closed early;
// the two after it are decided by a single button each.
QPushButton* buttonNamed(RecoveryDialog& d, const QString& caption) {
  for (QPushButton* b : d.findChildren<QPushButton*>()) {
    if (b->text() == caption) return b;
  }
  return nullptr;
}
}  // namespace

TEST(RecoveryDialog, ListsTitleTimeAndSizeAndRecordsEachDecisionLeavingTheRestUndecided) {
  // Built from local time, so the expected text does not depend on the time zone of the machine.
  const int64_t when = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)).toMSecsSinceEpoch();
  const std::vector<RecoveryOffer> offers{
      {u"/site/index.html", when, 1234}, {u"無題_1", when, 5}, {u"無題_2", when, 0}};
  RecoveryDialog dialog(offers, nullptr);
  dialog.show();
  QTreeWidget* list = dialog.list();
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("/site/index.html"));
  EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("2026/03/04 05:06:07"));
  EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("1,234 ﾊﾞｲﾄ"));

  // Row 1 is decided before row 0, so the choices must follow the order of the offers and not of
  // the clicks. Each decided row leaves the list, which is why 無題_2 ends up at index 0.
  list->setCurrentItem(list->topLevelItem(1));
  QTest::mouseClick(buttonNamed(dialog, QStringLiteral("破棄(&D)")), Qt::LeftButton);
  list->setCurrentItem(list->topLevelItem(0));
  QTest::mouseClick(buttonNamed(dialog, QStringLiteral("復元(&R)")), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());  // one is left to decide
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("無題_2"));
  QTest::mouseClick(buttonNamed(dialog, QStringLiteral("閉じる")), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.choices(),
            (std::vector<RecoveryChoice>{RecoveryChoice::Restore, RecoveryChoice::Discard, RecoveryChoice::Keep}));

  // Deciding everything closes the dialog, so each button gets a fresh one and must give its
  // choice to all three offers.
  for (const auto& [caption, choice] : {std::pair{QStringLiteral("すべて復元(&A)"), RecoveryChoice::Restore},
                                        std::pair{QStringLiteral("すべて破棄(&L)"), RecoveryChoice::Discard}}) {
    RecoveryDialog all(offers, nullptr);
    all.show();
    QTest::mouseClick(buttonNamed(all, caption), Qt::LeftButton);
    EXPECT_FALSE(all.isVisible());
    EXPECT_EQ(all.choices(), std::vector<RecoveryChoice>(3, choice));
  }
}
