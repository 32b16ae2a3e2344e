// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

enum class FindDirection { Up, Down };

// The find and replace values of the whole program; they outlast the dialog.
struct FindState {
  std::u16string text;
  std::u16string replacement;
  bool matchCase = false;
  FindDirection direction = FindDirection::Down;
  // The find text changed since the last search, so the next search may match at the caret.
  bool textChanged = false;
};
