#pragma once
#include <QStringList>

#include "core/common_dialog.h"

class QWidget;

// The open, save-as and font dialogs over QFileDialog and QFontDialog (Qt's own widgets, never the
// desktop's, so they look and behave the same everywhere and can be driven in tests).
class QtCommonDialog : public CommonDialog {
 public:
  explicit QtCommonDialog(QWidget* parent) : parent_(parent) {}
  void ShowOpen() override;
  void ShowSave() override;
  void ShowFont(EditorFont& font) override;

  // "description|pattern;pattern|..." as Qt name filters, "*.*" meaning every file.
  static QStringList nameFilters(const std::u16string& filter);

 private:
  void showFileDialog(bool save);
  void cancelled();

  QWidget* parent_;
};
