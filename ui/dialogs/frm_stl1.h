// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>
#include <array>

#include "commands/commands.h"
#include "html/style_sheet.h"

// Declares a widget with one radio button per style kind plus OK and Cancel; the Commands object
// is held by reference and must outlive it.
class QButtonGroup;
class QPushButton;
class QRadioButton;

// The style sheet kind dialog. Modeless; neither button is a default.
class frmStl1 : public QWidget {
  Q_OBJECT
 public:
  explicit frmStl1(Commands& commands, QWidget* parent = nullptr);

  // at() checks the range: a negative index turns into a huge size_t and throws like one past the
  // end.
  QRadioButton* optTyp(int index) const { return optTyp_.at(static_cast<size_t>(index)); }
  QPushButton* cmdOk() const { return cmdOk_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

 private:
  void cmdOk_Click();

  Commands& commands_;
  std::array<QRadioButton*, kStyleKindCount> optTyp_{};
  QButtonGroup* kinds_;
  QPushButton* cmdOk_;
  QPushButton* cmdCancel_;
};
