// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <vector>

#include "core/ui.h"

class QPushButton;
class QTreeWidget;

// The documents left in crash journals, each with its title, time and size: restore or discard each or
// all of them. Closing the dialog leaves the undecided ones for the next start.
class RecoveryDialog : public QDialog {
  Q_OBJECT
 public:
  RecoveryDialog(const std::vector<RecoveryOffer>& offers, QWidget* parent);

  // One per offer, in their order.
  const std::vector<RecoveryChoice>& choices() const { return choices_; }
  QTreeWidget* list() const { return list_; }

 private:
  void decideSelected(RecoveryChoice choice);
  void decideAll(RecoveryChoice choice);
  void decide(int row, RecoveryChoice choice);

  std::vector<RecoveryChoice> choices_;
  QTreeWidget* list_;
};
