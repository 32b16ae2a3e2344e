/*
 * Builds the dialog around a borrowed App, which must outlive it.
 */
#include "ui/frm_fnd.h"

frmFnd::frmFnd(App& app, QWidget* parent) : QDialog(parent), app_(app) {}

void frmFnd::fill(const FindDialogValues&) {}
