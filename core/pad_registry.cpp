/*
 * Keeps the document records in a vector where number n sits at index n - 1, so records are never
 * erased: release only marks one closed, and getPadNo hands it out again. A document goes through
 * getPadNo, attach and release in that order. Lookups by window or text box scan the records and
 * yield nullptr, 0, false or nothing done when there is no match.
 */
#include "core/pad_registry.h"

#include "core/pad_window.h"

int32_t DocumentRegistry::getPadNo() {
  for (DocumentRecord& r : records_) {
    if (r.closed) {
      r.closed = false;
      return r.number;
    }
  }
  // Growing the vector may move the records, so a DocumentRecord or UndoRecord pointer obtained
  // earlier must not be used after this.
  DocumentRecord& added = records_.emplace_back();
  // The size already includes the new record: with three in use, this one becomes number 4 at
  // index 3.
  added.number = highestNumber();
  return added.number;
}

void DocumentRegistry::attach(int32_t n, PadWindow& window) {
  if (DocumentRecord* r = record(n)) {
    r->window = &window;
    r->undo = UndoRecord{};
    r->previewAddress.clear();
  }
}

void DocumentRegistry::release(int32_t n) {
  if (DocumentRecord* r = record(n)) {
    // The changed flag and the format stay in the record and pass to the next document given this
    // number.
    r->closed = true;
    r->window = nullptr;
    r->undo = UndoRecord{};
    r->previewAddress.clear();
  }
}

bool DocumentRegistry::chkPadOpn() const {
  for (const DocumentRecord& r : records_) {
    if (!r.closed) return true;
  }
  return false;
}

DocumentRecord* DocumentRegistry::record(int32_t n) {
  return n >= 1 && n <= highestNumber() ? &records_[n - 1] : nullptr;
}

int32_t DocumentRegistry::indexOf(const PadWindow& window) const {
  for (int32_t i = 0; i < highestNumber(); ++i) {
    if (records_[i].window == &window) return i;
  }
  return -1;
}

DocumentRecord* DocumentRegistry::recordOf(const PadWindow& window) {
  const int32_t i = indexOf(window);
  return i < 0 ? nullptr : &records_[i];
}

DocumentRecord* DocumentRegistry::recordOf(const EditBuffer& txtPad) {
  for (DocumentRecord& r : records_) {
    if (r.window && &r.window->txtPad() == &txtPad) return &r;
  }
  return nullptr;
}

int32_t DocumentRegistry::numberOf(const PadWindow& window) const { return indexOf(window) + 1; }

PadWindow* DocumentRegistry::window(int32_t n) const {
  return n >= 1 && n <= highestNumber() ? records_[n - 1].window : nullptr;
}

bool DocumentRegistry::isChanged(const PadWindow& window) const {
  const int32_t i = indexOf(window);
  return i >= 0 && records_[i].changed;
}

void DocumentRegistry::markChanged(const PadWindow& window) {
  if (DocumentRecord* r = recordOf(window)) r->changed = true;
}

void DocumentRegistry::clearChanged(const PadWindow& window) {
  if (DocumentRecord* r = recordOf(window)) r->changed = false;
}

UndoRecord* DocumentRegistry::undoOf(const EditBuffer& txtPad) {
  DocumentRecord* r = recordOf(txtPad);
  return r ? &r->undo : nullptr;
}
