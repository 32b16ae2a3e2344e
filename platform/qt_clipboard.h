// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/clipboard.h"

// The system clipboard's plain text.
class QtClipboard : public Clipboard {
 public:
  std::optional<std::u16string> text() override;
  void setText(const std::u16string& text) override;
};
