// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>

#include "core/common_dialog.h"

class QWidget;

// The open, save-as and font dialogs over QFileDialog and QFontDialog (Qt's own widgets, never the
// desktop's, so they look and behave the same everywhere and can be driven in tests).
class QtCommonDialog : public CommonDialog {
 public:
  explicit QtCommonDialog(QWidget* parent) : parent_(parent) {}
  std::optional<std::u16string> ShowOpen(const std::vector<FileFilter>& filters) override;
  std::optional<std::u16string> ShowSave(const std::vector<FileFilter>& filters,
                                         const std::u16string& offered) override;
  std::optional<EditorFont> ShowFont(const EditorFont& current) override;

  // As Qt name filters, "*.*" meaning every file.
  static QStringList nameFilters(const std::vector<FileFilter>& filters);

 private:
  std::optional<std::u16string> showFileDialog(const std::vector<FileFilter>& filters, const std::u16string& offered,
                                               bool save);

  QWidget* parent_;
};
