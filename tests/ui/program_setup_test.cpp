/*
 * Checks the Japanese button texts and font substitutes that Qt uses application-wide, and how the
 * command line becomes one text. The first two tests only read that state, so it must be in place
 * before they run.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>

#include "ui/program_setup.h"

TEST(ProgramSetup, QtsOwnButtonsSpeakJapanese) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pelodek"), QStringLiteral("x"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("はい")));
  EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("いいえ")));
  EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().contains(QStringLiteral("キャンセル")));
}

TEST(ProgramSetup, WindowsFontNamesAreDrawnWithJapaneseFonts) {
  QFont gothic(QStringLiteral("ＭＳ ゴシック"));
  QFont pGothic(QStringLiteral("ＭＳ Ｐゴシック"));
  EXPECT_EQ(gothic.family(), QStringLiteral("ＭＳ ゴシック"));  // the name stays as it is
  // QFont gives back the name asked for and QFontInfo the family really used, so a substitute
  // shows only there. Either family in a list will do.
  const QStringList monospace = {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")};
  const QStringList proportional = {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
  EXPECT_TRUE(monospace.contains(QFontInfo(gothic).family())) << QFontInfo(gothic).family().toStdString();
  EXPECT_TRUE(proportional.contains(QFontInfo(pGothic).family())) << QFontInfo(pGothic).family().toStdString();
}

TEST(ProgramSetup, CommandLineIsTheArgumentsJoinedWithSingleSpaces) {
  EXPECT_TRUE(commandLineText({QStringLiteral("pelodek")}).empty());
  // The program's own name is left out, and nothing is quoted, so a path split at its space comes
  // back whole.
  EXPECT_TRUE(commandLineText({QStringLiteral("pelodek"), QStringLiteral("/tmp/my"), QStringLiteral("page.html")}) ==
              u"/tmp/my page.html");
}
