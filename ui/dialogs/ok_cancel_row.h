// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

// The OK and Cancel buttons at the foot of a dialog, right-aligned; Cancel closes the dialog. Neither is a
// default button.
struct OkCancelRow {
  QHBoxLayout* layout;
  QPushButton* cmdOk;
  QPushButton* cmdCancel;
};
OkCancelRow makeOkCancelRow(QWidget* dialog, const QString& okCaption);
