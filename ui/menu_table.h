#pragma once
#include <span>

// The command family an entry belongs to; its index selects the command.
enum class MenuFamily { mnuFil, mnuEdt, mnuOpt, mnuWin, mnuHlp };

struct MenuEntry {
  int index;
  const char16_t* caption;
  const char* shortcut;  // QKeySequence text, or "" for none
};

struct MenuDefinition {
  MenuFamily family;
  const char16_t* title;
  std::span<const MenuEntry> entries;
  bool windowList;  // the open document windows follow the entries
};

// The main window's menu bar, shown while no document window is active.
std::span<const MenuDefinition> mainMenus();
// The menu bar that every document window has a copy of.
std::span<const MenuDefinition> padMenus();
