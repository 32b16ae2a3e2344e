#pragma once
#include <string>

#include "core/editor_font.h"

// The shared open, save-as and font dialog. Its members keep their values between uses.
class CommonDialog {
 public:
  virtual ~CommonDialog() = default;

  // When set, Cancel in any of its dialogs throws Failure with Failure::kCancelError.
  bool CancelError = false;
  // Pairs of description and pattern separated by "|"; the first pair is selected when a dialog opens.
  std::u16string Filter;
  // The name offered when a file dialog opens; the full path chosen when it closes.
  std::u16string FileName;
  int Flags = 0;

  // A confirmed choice makes the chosen file's folder the current folder.
  virtual void ShowOpen() = 0;
  virtual void ShowSave() = 0;
  // Opens on font and, when confirmed, leaves the choice of name, size, bold and italic in it.
  virtual void ShowFont(EditorFont& font) = 0;
};
