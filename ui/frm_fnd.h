#pragma once
#include <QDialog>

#include "core/app.h"

// The find and replace dialog; modeless, acting on the document that is active when a button is pressed.
class frmFnd : public QDialog {
  Q_OBJECT
 public:
  frmFnd(App& app, QWidget* parent = nullptr);
  void fill(const FindDialogValues& values);

 private:
  App& app_;
};
