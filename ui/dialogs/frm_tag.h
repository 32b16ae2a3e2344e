// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

#include "commands/commands.h"

class QLineEdit;
class QPushButton;

// The variable tag dialog: the two user-defined tag pairs X and Y. Modeless; neither button is a default.
class frmTag : public QWidget {
  Q_OBJECT
 public:
  explicit frmTag(Commands& commands, QWidget* parent = nullptr);

  QLineEdit* txtTagX1() const { return txtTagX1_; }
  QLineEdit* txtTagX2() const { return txtTagX2_; }
  QLineEdit* txtTagY1() const { return txtTagY1_; }
  QLineEdit* txtTagY2() const { return txtTagY2_; }
  QPushButton* cmdOk() const { return cmdOk_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

 private:
  void cmdOk_Click();

  Commands& commands_;
  QLineEdit* txtTagX1_;
  QLineEdit* txtTagX2_;
  QLineEdit* txtTagY1_;
  QLineEdit* txtTagY2_;
  QPushButton* cmdOk_;
  QPushButton* cmdCancel_;
};
