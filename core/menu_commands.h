// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The commands of the menus and the picture buttons, one enum per family. The values are the entries'
// indices in their family, as the program has always numbered them; the tag buttons stay a plain index
// into the tag table.
enum class FileCommand { New = 0, Open = 1, Save = 2, SaveAs = 3, Print = 4, Close = 5, Exit = 6 };
enum class EditCommand { Undo = 0, Cut = 1, Copy = 2, Paste = 3, Delete = 4, SelectAll = 5, Find = 6 };
enum class OptionCommand { Toolbar = 0, InternetSettings = 1, VariableTags = 2, Font = 3 };
enum class WindowCommand { Cascade = 0, Tile = 1 };
enum class HelpCommand { HtmlExamples = 1, Version = 2 };
enum class ToolsMenuCommand { HtmlCheck = 0, NextProblem = 1, LivePreview = 2 };
enum class ToolCommand {
  ColourSample = 0,
  TagCheck = 1,
  OfflineView = 2,
  Ftp = 3,
  OnlineView = 4,
  StripTags = 5,
  StyleSheet = 6
};
