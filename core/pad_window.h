#pragma once
#include <string>

#include "core/edit_buffer.h"
#include "core/editor_font.h"

// A document window as the logic sees it: its number, its title, its text box and its check scratch box.
class PadWindow {
 public:
  virtual ~PadWindow() = default;

  // The document number as decimal digits.
  virtual std::u16string Tag() const = 0;
  virtual void setTag(const std::u16string& tag) = 0;
  virtual std::u16string Caption() const = 0;
  virtual void setCaption(const std::u16string& caption) = 0;

  virtual EditBuffer& txtPad() = 0;
  // The font of txtPad: name and size of the editor font at load, every member after its own font command.
  virtual EditorFont textFont() const = 0;
  virtual EditBuffer& txtChk() = 0;

  // Shows the window; it becomes the active document and its text box takes the focus.
  virtual void show() = 0;
  // Places the scratch box over the text box and shows it, or hides it again.
  virtual void setChkVisible(bool visible) = 0;

  // The document number that Tag holds; 0 when it holds none.
  int32_t number() const;
};
