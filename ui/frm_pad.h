// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMdiSubWindow>

#include "core/editor_font.h"
#include "core/pad_window.h"
#include "ui/editor/scintilla_edit_buffer.h"

class Commands;
class PadEditor;
class ScratchBox;
class QAction;
class QMenu;

// A document window: its text box txtPad fills the client area; txtChk lies hidden over it.
class frmPad : public QMdiSubWindow, public PadWindow {
  Q_OBJECT
 public:
  frmPad(Commands& commands, const EditorFont& editorFont, QWidget* parent = nullptr);
  ~frmPad() override;

  void setCaption(const std::u16string& caption) override;
  // The whole caption, whatever the title bar shows of it.
  std::u16string caption() const;
  EditBuffer& txtPad() override { return buffer_; }
  EditBuffer& txtChk() override;
  EditorFont textFont() const override { return font_; }
  void show() override;
  void setChkVisible(bool visible) override;

  PadEditor& editor() { return *editor_; }
  ScintillaEditBuffer& scintillaBuffer() { return buffer_; }
  ScratchBox& scratchBox() { return *chk_; }
  void applyFont(const EditorFont& font, bool wholeFont);

  // This window's own menus, shown in the main window's menu bar while it is active.
  QList<QMenu*> menus;
  // Entry 0 of this window's options menu, whose check mark is its own.
  QAction* toolbarEntry = nullptr;
  // Set once the close has been accepted for the main window's closing, so it is not asked again.
  bool closeAccepted = false;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void fitTextBox();
  // Shows the caption in the title bar, shortened to its width where needed.
  void fitTitle();

  Commands& commands_;
  QWidget* client_;
  PadEditor* editor_;
  ScintillaEditBuffer buffer_;
  ScratchBox* chk_;
  EditorFont font_;
  std::u16string caption_;  // whole, whatever the title bar shows
  bool fittingTitle_ = false;
};
