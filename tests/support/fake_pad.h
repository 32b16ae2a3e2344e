// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/memory_edit_buffer.h"
#include "core/pad_window.h"

// A document window without a window.
class FakePad : public PadWindow {
 public:
  void setCaption(const std::u16string& c) override { caption = c; }
  EditBuffer& txtPad() override { return pad; }
  EditBuffer& txtChk() override { return chk; }
  EditorFont textFont() const override { return font; }
  void show() override { shown = true; }
  void setChkVisible(bool visible) override { chkVisible = visible; }

  std::u16string caption;  // the title it was last given
  MemoryEditBuffer pad;
  MemoryEditBuffer chk;
  EditorFont font;
  bool shown = false;
  bool chkVisible = false;
};
