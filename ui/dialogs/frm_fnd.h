// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

#include "commands/commands.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The find and replace dialog; modeless, acting on the document that is active when a button is pressed.
class frmFnd : public QDialog {
  Q_OBJECT
 public:
  frmFnd(Commands& commands, QWidget* parent = nullptr);
  void fill(const FindDialogValues& values);

  // The controls, for the window's own wiring and for tests.
  QLabel* Label1;
  QLineEdit* txtStrFnd;
  QLabel* Label2;
  QLineEdit* txtStrCnv;
  QGroupBox* Frame1;
  QRadioButton* optFndDir[2];  // 0 up, 1 down
  QCheckBox* chkCase;
  QPushButton* cmdFnd;
  QPushButton* cmdCnv;
  QPushButton* cmdCnvAll;
  QPushButton* cmdEnd;

 private:
  bool matchCase() const;
  bool upSelected() const;

  Commands& commands_;
};
