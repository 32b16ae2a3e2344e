// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <compare>
#include <span>
#include <variant>

#include "core/menu_commands.h"

// A tag button: its index in the tag table.
struct TagButton {
  int index;
  friend auto operator<=>(const TagButton&, const TagButton&) = default;
};

// A button's command; its type is the button array: imgFil, imgEdt, imgTol, imgTag.
using ButtonCommand = std::variant<FileCommand, EditCommand, ToolCommand, TagButton>;

struct ToolbarButton {
  ButtonCommand command;
  int left;  // twips
  int top;   // twips
  const char16_t* tooltip;
  const char* picture;  // resource name under :/icons/
};

std::span<const ToolbarButton> toolbarButtons();
