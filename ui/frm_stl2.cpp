/*
 * Returns a new titled dialog without content, hidden and owned by parent.
 */
#include <QDialog>

#include "ui/dialog_factories.h"

QWidget* createFrmStl2(App&, QWidget* parent) {
  auto* dialog = new QDialog(parent);
  dialog->setWindowTitle(QStringLiteral("frmStl2"));
  return dialog;
}
