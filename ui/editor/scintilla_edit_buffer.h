// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "core/edit_buffer.h"
#include "ui/editor/scintilla_bytes.h"
#include "ui/editor/utf16_line_index.h"

class PadEditor;

// The EditBuffer of a document's text box. Scintilla holds UTF-8; positions are converted to UTF-16 code
// units in exactly one pair of functions, through Scintilla's UTF-16 line index.
class ScintillaEditBuffer : public EditBuffer {
 public:
  explicit ScintillaEditBuffer(PadEditor& editor);

  std::u16string Text() const override;
  std::function<std::u16string()> textSnapshot() const override;
  void setText(const std::u16string& t) override;
  int32_t SelStart() const override;
  void setSelStart(int32_t n) override;
  int32_t SelLength() const override;
  void setSelLength(int32_t n) override;
  std::u16string SelText() const override;
  void setSelText(const std::u16string& s) override;
  int32_t length() const override;
  void replaceRange(int32_t start, int32_t end, const std::u16string& s) override;
  // On the UTF-8 bytes themselves, for find and replacement texts made of whole characters.
  bool replaceEveryMatch(const std::u16string& find, const std::u16string& by, bool foldCase,
                         UndoRecord& undo) override;

  PadEditor& editor() { return editor_; }

  // The conversion pair between UTF-16 positions and Scintilla's byte positions, a line's length each.
  // The raw byte that the marker byte at position stands for, or -1.
  int markerValueAt(long position) const;
  long bytePosition(int32_t unitPosition) const;
  int32_t unitPosition(long bytePosition) const;
  // Lets Scintilla's UTF-16 line index go before an edit that it would get wrong, to be built afresh.
  void dropLineIndex();

 private:
  // Holds the raw bytes' markers (ui/editor/scintilla_bytes.h).
  static constexpr int kRawMarkerIndicator = 20;

  std::u16string textBetween(long start, long end) const;
  // The text of bytes read from the box, copied now and converted when called.
  std::function<std::u16string()> snapshotOf(std::string_view bytes) const;
  // The same for a copy and its raw-byte markers (rawMarkersIn).
  static std::function<std::u16string()> snapshotOf(std::string utf8, std::vector<std::pair<size_t, uint8_t>> markers);
  // Replaces the bytes from start to end with the text made of parts; returns the byte position behind it.
  long replaceBytes(long start, long end, std::initializer_list<std::u16string_view> parts);
  long writeBytes(long start, long end, const ScintillaBytes& held);
  // Gives the marker bytes at these offsets from start the raw bytes they stand for.
  void markRawBytes(long start, const std::vector<std::pair<size_t, uint8_t>>& markers);
  // The same for one text, writing the raw bytes on either side again, and with the caret behind text.
  void replaceBetween(long start, long end, std::u16string_view text);
  long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;

  PadEditor& editor_;
  mutable Utf16LineIndex lineIndex_{editor_};  // built again when a position is asked for
};
