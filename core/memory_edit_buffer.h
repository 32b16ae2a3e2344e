// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/edit_buffer.h"

// An EditBuffer without a window: tests, and the check copy of the tag check.
class MemoryEditBuffer : public EditBuffer {
 public:
  MemoryEditBuffer() = default;
  // Starts with the caret at 0 and raises no Change, unlike setText.
  explicit MemoryEditBuffer(std::u16string text) : text_(std::move(text)) {}

  std::u16string Text() const override { return text_; }
  void setText(const std::u16string& t) override;
  int32_t SelStart() const override { return selStart_; }
  void setSelStart(int32_t n) override;
  int32_t SelLength() const override { return selLength_; }
  void setSelLength(int32_t n) override;
  std::u16string SelText() const override;
  void setSelText(const std::u16string& s) override;
  int32_t length() const override { return static_cast<int32_t>(text_.size()); }

 private:
  std::u16string text_;
  int32_t selStart_ = 0;
  int32_t selLength_ = 0;
};
