#pragma once
#include <QPlainTextEdit>

#include "core/memory_edit_buffer.h"

// txtChk: shows the tag check's upper-cased copy as far as it has been reduced.
class ScratchBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ScratchBox(QWidget* parent = nullptr);
  EditBuffer& buffer() { return buffer_; }
  // Shows the buffer's current text at once.
  void refresh();

 private:
  MemoryEditBuffer buffer_;
  bool refreshPending_ = false;
};
