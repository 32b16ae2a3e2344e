// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory_edit_buffer.h"

#include <algorithm>

void MemoryEditBuffer::setText(const std::u16string& t) {
  text_ = t;
  // The selection is reset before raiseChange, so a handler never sees a range from the old text.
  selStart_ = 0;
  selLength_ = 0;
  raiseChange();
}

void MemoryEditBuffer::setSelStart(int32_t n) {
  selStart_ = std::min(n, length());
  selLength_ = 0;
}

// Cut off at the text's end: with 10 characters and a start of 7, asking for 5 selects 3.
void MemoryEditBuffer::setSelLength(int32_t n) { selLength_ = std::min(n, length() - selStart_); }

std::u16string MemoryEditBuffer::SelText() const { return text_.substr(selStart_, selLength_); }

void MemoryEditBuffer::setSelText(const std::u16string& s) {
  text_.replace(selStart_, selLength_, s);
  selStart_ += static_cast<int32_t>(s.size());
  selLength_ = 0;
  raiseChange();
}
