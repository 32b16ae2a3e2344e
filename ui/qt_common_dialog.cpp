#include "ui/qt_common_dialog.h"

void QtCommonDialog::ShowOpen() {}
void QtCommonDialog::ShowSave() {}
void QtCommonDialog::ShowFont(EditorFont&) {}
