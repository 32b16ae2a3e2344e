// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>
#include <array>

#include "commands/commands.h"
#include "html/style_sheet.h"

// Declares the widget that collects a tag and property values for Commands; its accessors return
// child widgets, which Qt deletes with the dialog, so the pointers must not be kept longer.
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The tag and property dialog of the style sheet. Modeless; neither button is a default.
class frmStl2 : public QWidget {
  Q_OBJECT
 public:
  explicit frmStl2(Commands& commands, QWidget* parent = nullptr);

  QRadioButton* optTag(int index) const { return optTag_.at(static_cast<size_t>(index)); }
  QLineEdit* txtTag() const { return txtTag_; }
  QCheckBox* chkPrp(int index) const { return chkPrp_.at(static_cast<size_t>(index)); }
  QLineEdit* txtPrp(int index) const { return txtPrp_.at(static_cast<size_t>(index)); }
  QPushButton* cmdOk() const { return cmdOk_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

 private:
  QWidget* createTagFrame();
  QWidget* createPropertyFrame();
  void cmdOk_Click();

  Commands& commands_;
  // One slot more than there are named tags: the last is for a tag whose name is typed into
  // txtTag_.
  std::array<QRadioButton*, kStyleTagCount + 1> optTag_{};
  QButtonGroup* tags_ = nullptr;
  QLineEdit* txtTag_ = nullptr;
  // Runs parallel to txtPrp_: chkPrp_[3] and txtPrp_[3] both belong to kStyleProperties[3].
  std::array<QCheckBox*, kStylePropertyCount> chkPrp_{};
  std::array<QLineEdit*, kStylePropertyCount> txtPrp_{};
  QPushButton* cmdOk_;
  QPushButton* cmdCancel_;
};
