// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ok_cancel_row.h"

#include <QHBoxLayout>
#include <QPushButton>

// Makes both buttons children of the dialog, but returns the layout without a parent: the caller
// must add it to its own. OK is left unconnected, for the caller to attach its action.
OkCancelRow makeOkCancelRow(QWidget* dialog, const QString& okCaption) {
  auto* cmdOk = new QPushButton(okCaption, dialog);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  auto* cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), dialog);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  auto* layout = new QHBoxLayout;
  layout->addStretch();
  layout->addWidget(cmdOk);
  layout->addWidget(cmdCancel);
  QObject::connect(cmdCancel, &QPushButton::clicked, dialog, &QWidget::close);
  return {layout, cmdOk, cmdCancel};
}
