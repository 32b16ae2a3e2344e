// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/editor_font.h"

// One entry of a file dialog's type list: its description and its patterns, "*.*" meaning every file.
struct FileFilter {
  std::u16string description;
  std::vector<std::u16string> patterns;

  bool operator==(const FileFilter&) const = default;
};

// The open, save-as and font dialogs. Cancel gives nothing.
class CommonDialog {
 public:
  virtual ~CommonDialog() = default;

  // The chosen file's full path. The first filter is selected when the dialog opens; the save dialog
  // offers the given name. A confirmed choice makes the chosen file's folder the current folder.
  virtual std::optional<std::u16string> ShowOpen(const std::vector<FileFilter>& filters) = 0;
  virtual std::optional<std::u16string> ShowSave(const std::vector<FileFilter>& filters,
                                                 const std::u16string& offered) = 0;
  // Opens on current and gives the chosen name, size, bold and italic with the rest of current. Lists
  // screen and printer fonts, with no effects group: neither underline nor colour can be chosen.
  virtual std::optional<EditorFont> ShowFont(const EditorFont& current) = 0;
};
