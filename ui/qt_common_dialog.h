#pragma once
#include "core/common_dialog.h"

class QWidget;

// The open, save-as and font dialogs over QFileDialog and QFontDialog.
class QtCommonDialog : public CommonDialog {
 public:
  explicit QtCommonDialog(QWidget* parent) : parent_(parent) {}
  void ShowOpen() override;
  void ShowSave() override;
  void ShowFont(EditorFont& font) override;

 private:
  QWidget* parent_;
};
