// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/utf16_line_index.h"

#include "ui/after_paint.h"
#include "ui/editor/pad_editor.h"

void Utf16LineIndex::need() {
  if (!dropped_) return;
  dropped_ = false;
  editor_.SendScintilla(QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX,
                        QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
}

void Utf16LineIndex::drop() {
  if (!dropped_) {
    editor_.SendScintilla(QsciScintillaBase::SCI_RELEASELINECHARACTERINDEX,
                          QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
    dropped_ = true;
  }
  buildWhenIdle();
}

void Utf16LineIndex::buildWhenIdle() {
  if (buildQueued_) return;
  buildQueued_ = true;
  // The editor is the context: the index never outlives it by a turn of the event loop.
  runAfterNextPaint(*editor_.viewport(), editor_, [this] {
    buildQueued_ = false;
    need();
  });
}
