// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "ui/document_menu_bar.h"

namespace {
// Swaps whole sets of menus on one bar and checks after each swap that the titles, their places
// and their signals belong to the set now shown. Menus that are off the bar are triggered as well,
// so a connection left over from an earlier swap shows up as an extra signal.
QStringList titles(const QList<QAction*>& actions) {
  QStringList list;
  for (QAction* a : actions) list << a->text();
  return list;
}

TEST(DocumentMenuBar, EachSwapLaysTheBarOutAndLeavesEveryShownMenuConnectedOnce) {
  QMainWindow window;
  auto* bar = new DocumentMenuBar(&window);
  window.setMenuBar(bar);
  window.resize(640, 200);
  // The window owns the menus, so a set taken off the bar can be shown again later.
  const auto menus = [&](const QStringList& names) {
    QList<QMenu*> list;
    for (const QString& name : names) list << new QMenu(name, &window);
    return list;
  };
  const QList<QMenu*> main = menus({"ﾌｧｲﾙ(&F)", "ｵﾌﾟｼｮﾝ(&O)", "ﾍﾙﾌﾟ(&H)"});
  const QList<QMenu*> first = menus({"ﾌｧｲﾙ(&F)", "編集(&E)", "ｵﾌﾟｼｮﾝ(&O)", "ｳｨﾝﾄﾞｳ(&W)", "ﾍﾙﾌﾟ(&H)"});
  const QList<QMenu*> second = menus({"ﾌｧｲﾙ(&F)", "編集(&E)", "ｵﾌﾟｼｮﾝ(&O)", "ｳｨﾝﾄﾞｳ(&W)", "ﾍﾙﾌﾟ(&H)"});
  bar->showMenus(main);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // Opening a document, another, going back to the first, closing both.
  for (const QList<QMenu*>& shown : {first, second, first, main}) {
    bar->showMenus(shown);
    QStringList expected;
    for (QMenu* m : shown) expected << m->title();
    EXPECT_EQ(titles(bar->actions()), expected);
    // Starting at -1 lets the first title sit at x = 0; each later one must begin beyond the right
    // edge of its neighbour.
    int right = -1;
    for (QAction* a : bar->actions()) {
      const QRect place = bar->actionGeometry(a);
      EXPECT_FALSE(place.isEmpty()) << a->text().toStdString();
      EXPECT_GT(place.left(), right) << a->text().toStdString();
      right = place.right();
    }
    // A new spy for each swap counts from zero. Thirteen actions are hovered, but only the three
    // or five shown may reach the bar, once each.
    QSignalSpy hovered(bar, &QMenuBar::hovered);
    for (const QList<QMenu*>& all : {main, first, second}) {
      for (QMenu* m : all) m->menuAction()->hover();
    }
    ASSERT_EQ(hovered.count(), shown.size());
    // Compared by action, because the first and second sets carry the same titles.
    for (qsizetype i = 0; i < shown.size(); ++i) EXPECT_EQ(hovered[i][0].value<QAction*>(), shown[i]->menuAction());
  }
}
}  // namespace
