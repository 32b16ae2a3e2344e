#pragma once
#include <cstdint>
#include <string>

#include "core/edit_buffer.h"

// The one-level undo of one document: its text and caret at the last snapshot.
struct UndoRecord {
  std::u16string strUndo;
  int32_t lngUndoSel = 0;

  void snapshot(const EditBuffer& b) {
    strUndo = b.Text();
    lngUndoSel = b.SelStart();
  }
  // Leaves the record as it is, so a second undo puts back the same text and caret.
  void restore(EditBuffer& b) const {
    b.setText(strUndo);
    b.setSelStart(lngUndoSel);
  }
};
