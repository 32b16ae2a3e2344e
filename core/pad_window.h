// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/edit_buffer.h"
#include "core/editor_font.h"

// A document window as the logic sees it: its title bar, its text box and its check scratch box. Its number
// and flags are kept with its document (core/documents.h).
class PadWindow {
 public:
  virtual ~PadWindow() = default;

  // Shows the title it is given; the logic never reads it back.
  virtual void setCaption(const std::u16string& caption) = 0;

  virtual EditBuffer& txtPad() = 0;
  // The font of txtPad: name and size of the editor font at load, every member after its own font command.
  virtual EditorFont textFont() const = 0;
  virtual EditBuffer& txtChk() = 0;

  // Shows the window; it becomes the active document and its text box takes the focus.
  virtual void show() = 0;
  // Places the scratch box over the text box and shows it, or hides it again.
  virtual void setChkVisible(bool visible) = 0;
};
