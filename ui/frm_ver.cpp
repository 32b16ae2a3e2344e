/*
 * Creates a contentless titled dialog under parent; showing it is left to others.
 */
#include <QDialog>

#include "ui/dialog_factories.h"

QWidget* createFrmVer(App&, QWidget* parent) {
  auto* dialog = new QDialog(parent);
  dialog->setWindowTitle(QStringLiteral("frmVer"));
  return dialog;
}
