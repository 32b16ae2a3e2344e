#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/file_format.h"
#include "core/undo_record.h"

class EditBuffer;
class PadWindow;

// What the program keeps about one document.
struct DocumentRecord {
  int32_t number = 0;
  PadWindow* window = nullptr;
  bool closed = false;         // the number is free for the next new or opened document
  bool changed = false;        // the text changed since it was created, opened or last saved
  FileFormat format;           // how its file is read and written
  UndoRecord undo;             // the document's own one-level undo, made with its window and dropped with it
  std::string previewAddress;  // its live preview's address while it is served, else empty
};

// The documents by number, from 1 up; a freed number is handed out again, the lowest first.
class DocumentRegistry {
 public:
  void reset() { records_.clear(); }
  // The lowest free number, or the one after the highest; it is in use afterwards, still without a window,
  // and its changed flag is left as it was.
  int32_t getPadNo();
  // The window of number n has come; its undo record starts empty.
  void attach(int32_t n, PadWindow& window);
  // The window of number n has gone, or never came: the number is free and its undo record goes.
  void release(int32_t n);
  // True when some number is in use.
  bool chkPadOpn() const;
  int32_t highestNumber() const { return static_cast<int32_t>(records_.size()); }

  // The record of number n, of a window, or of the document whose text box is txtPad; nullptr when
  // there is none.
  DocumentRecord* record(int32_t n);
  DocumentRecord* recordOf(const PadWindow& window);
  DocumentRecord* recordOf(const EditBuffer& txtPad);
  // The number of a window; 0 when it has none.
  int32_t numberOf(const PadWindow& window) const;
  PadWindow* window(int32_t n) const;
  bool isChanged(const PadWindow& window) const;
  void markChanged(const PadWindow& window);
  void clearChanged(const PadWindow& window);
  // The undo record of the document whose text box is txtPad; nullptr for a box of no document.
  UndoRecord* undoOf(const EditBuffer& txtPad);

  // Calls f(DocumentRecord&) for every number in use whose window has come, the lowest first; a document
  // that f opens is visited too.
  template <typename F>
  void forEachOpen(F f) {
    for (size_t i = 0; i < records_.size(); ++i) {
      if (!records_[i].closed && records_[i].window) f(records_[i]);
    }
  }

 private:
  // Where the record of window lies in records_; -1 when it has none.
  int32_t indexOf(const PadWindow& window) const;

  std::vector<DocumentRecord> records_;  // number n at n - 1
};
