// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/edit_buffer.h"

// The text an undo puts back. A text box may hand over a copy of its own bytes instead, converted at the
// first read: replace all on a long page need not convert the old text before the user sees the new one.
class UndoText {
 public:
  UndoText() = default;
  UndoText(std::u16string text) : text_(std::move(text)) {}
  UndoText(const char16_t* text) : text_(text) {}
  static UndoText later(std::function<std::u16string()> text) {
    UndoText t;
    t.later_ = std::move(text);
    return t;
  }
  const std::u16string& text() const {
    if (later_) {
      text_ = later_();
      later_ = nullptr;
    }
    return text_;
  }
  operator const std::u16string&() const { return text(); }
  friend bool operator==(const UndoText& a, const UndoText& b) { return a.text() == b.text(); }

 private:
  mutable std::u16string text_;
  mutable std::function<std::u16string()> later_;
};

// The one-level undo of one document: its text and caret at the last snapshot.
struct UndoRecord {
  UndoText text;
  int32_t caret = 0;

  void snapshot(const EditBuffer& b) {
    text = b.Text();
    caret = b.SelStart();
  }
  // Leaves the record as it is, so a second undo puts back the same text and caret.
  void restore(EditBuffer& b) const {
    b.setText(text);
    b.setSelStart(caret);
  }
};
