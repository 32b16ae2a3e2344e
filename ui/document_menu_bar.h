// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QMenuBar>

class QMenu;

// The main window's menu bar, whose menus are swapped as a whole when another document becomes active.
// QMenuBar measures every title again at each menu removed or added, so a swap one menu at a time costs
// the square of the number of menus; here the bar is measured once per swap.
class DocumentMenuBar : public QMenuBar {
  Q_OBJECT
 public:
  using QMenuBar::QMenuBar;
  void showMenus(const QList<QMenu*>& menus);

 protected:
  void actionEvent(QActionEvent* e) override;

 private:
  bool swapping_ = false;
};
