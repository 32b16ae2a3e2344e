// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <span>
#include <variant>

#include "core/menu_commands.h"

// An entry's command; its type is the menu's family.
using MenuCommand = std::variant<FileCommand, EditCommand, OptionCommand, WindowCommand, HelpCommand, ToolsMenuCommand>;

struct MenuEntry {
  MenuCommand command;
  const char16_t* caption;
  const char* shortcut;    // QKeySequence text, or "" for none
  bool checkable = false;  // its check mark is the active document's state
};

struct MenuDefinition {
  const char16_t* title;
  std::span<const MenuEntry> entries;
  bool windowList;  // the open document windows follow the entries
};

// The main window's menu bar, shown while no document window is active.
std::span<const MenuDefinition> mainMenus();
// The menu bar that every document window has a copy of; its shortcuts are the only keys the menus take
// from the editor.
std::span<const MenuDefinition> padMenus();
