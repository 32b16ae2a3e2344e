/*
 * Makes a blank titled dialog that parent owns, returned without showing it.
 */
#include <QDialog>

#include "ui/dialog_factories.h"

QWidget* createFrmStl1(App&, QWidget* parent) {
  auto* dialog = new QDialog(parent);
  dialog->setWindowTitle(QStringLiteral("frmStl1"));
  return dialog;
}
