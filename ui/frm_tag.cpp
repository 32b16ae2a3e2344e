/*
 * Returns a hidden dialog with only its title set; parent owns it.
 */
#include <QDialog>

#include "ui/dialog_factories.h"

QWidget* createFrmTag(App&, QWidget* parent) {
  auto* dialog = new QDialog(parent);
  dialog->setWindowTitle(QStringLiteral("frmTag"));
  return dialog;
}
