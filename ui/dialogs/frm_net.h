// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

#include "commands/commands.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Internet settings dialog: an ordinary modeless window. Neither button answers Enter or Esc.
class frmNet : public QWidget {
  Q_OBJECT
 public:
  frmNet(Commands& commands, QWidget* parent = nullptr);

  QLineEdit* txtBrowser;
  QLineEdit* txtMail;
  QLineEdit* txtUrl;
  QLineEdit* txtServer;
  QLineEdit* txtUser;
  QLineEdit* txtPasWd;
  QLineEdit* txtRDir;
  QPushButton* cmdOk;
  QPushButton* cmdCancel;
  QGroupBox* Frame1;

 private:
  void cmdOk_Click();
  Commands& commands_;
};
