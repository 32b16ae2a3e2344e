// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document_menu_bar.h"

#include <QActionEvent>
#include <QMenu>

void DocumentMenuBar::showMenus(const QList<QMenu*>& menus) {
  // A native bar follows each change on its own.
  const bool batched = !isNativeMenuBar();
  swapping_ = batched;
  clear();
  for (QMenu* menu : menus) addMenu(menu);
  swapping_ = false;
  if (!batched || menus.isEmpty()) return;
  // One change for the whole swap: the bar measures its titles and takes its access keys once.
  QActionEvent changed(QEvent::ActionChanged, menus.front()->menuAction());
  QMenuBar::actionEvent(&changed);
}

void DocumentMenuBar::actionEvent(QActionEvent* e) {
  if (!swapping_) {
    QMenuBar::actionEvent(e);
    return;
  }
  // What the bar does for each added or removed menu, without its layout.
  if (e->type() == QEvent::ActionAdded) {
    connect(e->action(), SIGNAL(triggered()), this, SLOT(_q_actionTriggered()));
    connect(e->action(), SIGNAL(hovered()), this, SLOT(_q_actionHovered()));
  } else if (e->type() == QEvent::ActionRemoved) {
    e->action()->disconnect(this);
  }
}
