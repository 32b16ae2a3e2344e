// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PadEditor;

// Scintilla's UTF-16 line index of a text box, which every position conversion reads. It is dropped for a
// whole new text, which it would otherwise rebuild at once, and built again when a position needs it or
// once the program is idle after the next paint.
class Utf16LineIndex {
 public:
  explicit Utf16LineIndex(PadEditor& editor) : editor_(editor) {}

  // Builds the index now if it was dropped.
  void need();
  // Lets the index go before an edit that it would get wrong, to be built afresh.
  void drop();

 private:
  void buildWhenIdle();

  PadEditor& editor_;
  bool dropped_ = false;
  bool buildQueued_ = false;
};
