// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

// The clipboard's plain text.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // nullopt when the clipboard holds no text.
  virtual std::optional<std::u16string> text() = 0;
  virtual void setText(const std::u16string& text) = 0;
};
