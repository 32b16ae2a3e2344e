/*
 * Makes an empty titled dialog, owned by parent and returned hidden.
 */
#include <QDialog>

#include "ui/dialog_factories.h"

QWidget* createFrmNet(App&, QWidget* parent) {
  auto* dialog = new QDialog(parent);
  dialog->setWindowTitle(QStringLiteral("frmNet"));
  return dialog;
}
