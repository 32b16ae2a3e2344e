// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/documents.h"

#include "core/pad_window.h"
#include "core/ui.h"
#include "core/utf.h"

namespace {
// Keeps a record for each document number and ties it to the window that shows the document.
// Opening reserves a number, fills in the record, loads the window and attaches it; releasing
// empties the record but leaves it in its slot, so number n stays at index n - 1. Lookups by
// window or text box compare addresses across the records, and a window or box without a record
// gives null, 0 or false.
constexpr char16_t kUntitled[] = u"無題";
}  // namespace

std::u16string pathText(const std::filesystem::path& path) { return fromUtf8(path.string()); }

std::u16string Document::title() const { return file_ ? pathText(*file_) : kUntitled + (u"_" + toDecimal(number)); }

int32_t Documents::reserveNumber() {
  // Scanning from the front finds the lowest free number: with 1 to 3 reserved and 2 released,
  // this gives 2, and the next call gives 4.
  for (Document& r : records_) {
    if (r.closed_) {
      r.closed_ = false;
      return r.number;
    }
  }
  Document& added = records_.emplace_back();
  // The size already counts the new record, so the first one, at index 0, gets number 1.
  added.number = highestNumber();
  return added.number;
}

Document& Documents::open(Ui& ui, std::optional<std::filesystem::path> file, const FileFormat& format) {
  const int32_t n = reserveNumber();
  try {
    Document& d = *record(n);
    d.file_ = std::move(file);
    d.format = format;
    PadWindow& pad = ui.loadPad(n);
    attach(n, pad);
    pad.show();
    pad.setCaption(d.title());
    return d;
  } catch (...) {
    // A failure before attach leaves no window, so the number is freed. After attach the record
    // must stay in use, because its window still refers to it.
    if (!window(n)) release(n);
    throw;
  }
}

void Documents::attach(int32_t n, PadWindow& window) {
  if (Document* r = record(n)) {
    r->window = &window;
    r->undo = UndoRecord{};
    r->previewAddress.clear();
  }
}

void Documents::release(int32_t n) {
  if (Document* r = record(n)) {
    r->closed_ = true;
    r->window = nullptr;
    r->file_.reset();
    r->undo = UndoRecord{};
    r->previewAddress.clear();
  }
}

bool Documents::anyOpen() const {
  for (const Document& r : records_) {
    if (!r.closed_) return true;
  }
  return false;
}

Document* Documents::record(int32_t n) { return n >= 1 && n <= highestNumber() ? &records_[n - 1] : nullptr; }

int32_t Documents::indexOf(const PadWindow& window) const {
  for (int32_t i = 0; i < highestNumber(); ++i) {
    if (records_[i].window == &window) return i;
  }
  return -1;
}

Document* Documents::recordOf(const PadWindow& window) {
  const int32_t i = indexOf(window);
  return i < 0 ? nullptr : &records_[i];
}

Document* Documents::recordOf(const EditBuffer& txtPad) {
  for (Document& r : records_) {
    // A reserved or released record has no window, so the pointer is tested before its text box is
    // reached.
    if (r.window && &r.window->txtPad() == &txtPad) return &r;
  }
  return nullptr;
}

Document* Documents::active(Ui& ui) {
  PadWindow* pad = ui.activePad();
  return pad ? recordOf(*pad) : nullptr;
}

// A window without a record has index -1, which becomes 0.
int32_t Documents::numberOf(const PadWindow& window) const { return indexOf(window) + 1; }

PadWindow* Documents::window(int32_t n) const {
  return n >= 1 && n <= highestNumber() ? records_[n - 1].window : nullptr;
}

bool Documents::isChanged(const PadWindow& window) const {
  const int32_t i = indexOf(window);
  return i >= 0 && records_[i].changed_;
}

void Documents::markChanged(const PadWindow& window) {
  if (Document* r = recordOf(window)) r->changed_ = true;
}

void Documents::clearChanged(const PadWindow& window) {
  if (Document* r = recordOf(window)) r->changed_ = false;
}

void Documents::setFile(Document& document, const std::filesystem::path& file) {
  document.file_ = file;
  // Without a window only the record changes; open sets the caption later.
  if (document.window) document.window->setCaption(document.title());
}

UndoRecord* Documents::undoOf(const EditBuffer& txtPad) {
  Document* r = recordOf(txtPad);
  return r ? &r->undo : nullptr;
}
