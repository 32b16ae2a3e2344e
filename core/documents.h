// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "core/file_format.h"
#include "core/undo_record.h"

class EditBuffer;
class PadWindow;
class Ui;

// What the program keeps about one document. Its flags and its file change only through Documents, which
// keeps the window's title in step with the file.
class Document {
 public:
  int32_t number = 0;
  PadWindow* window = nullptr;
  FileFormat format;           // how its file is read and written
  UndoRecord undo;             // the document's own one-level undo, made with its window and dropped with it
  std::string previewAddress;  // its live preview's address while it is served, else empty

  // The number is free for the next new or opened document.
  bool closed() const { return closed_; }
  // The text changed since it was created, opened or last saved.
  bool changed() const { return changed_; }
  // The file it was opened from or saved to, absolute; none for an untitled document.
  const std::optional<std::filesystem::path>& file() const { return file_; }
  bool hasFile() const { return file_.has_value(); }
  // The file's path as text, or "無題_n" for an untitled one: what the window, the messages and the
  // journal show.
  std::u16string title() const;

 private:
  friend class Documents;
  bool closed_ = false;
  bool changed_ = false;
  std::optional<std::filesystem::path> file_;
};

// A path as the program's text; the inverse of the conversion Documents::setFile makes.
std::u16string pathText(const std::filesystem::path& path);

// The documents by number, from 1 up; a freed number is handed out again, the lowest first.
class Documents {
 public:
  void reset() { records_.clear(); }
  // The lowest free number, or the one after the highest; it is in use afterwards, still without a window,
  // and its changed flag is left as it was.
  int32_t reserveNumber();
  // A document in a new window: a number reserved, its file and format set before the window loads (the
  // status bar shows them from the start), the window shown, then titled (the title bar elides its title
  // again at each step of the show). When no window comes, the number is free again and the failure goes on.
  Document& open(Ui& ui, std::optional<std::filesystem::path> file, const FileFormat& format);
  // The window of number n has come; its undo record starts empty.
  void attach(int32_t n, PadWindow& window);
  // The window of number n has gone, or never came: the number is free and its file and undo record go.
  void release(int32_t n);
  // True when some number is in use.
  bool anyOpen() const;
  int32_t highestNumber() const { return static_cast<int32_t>(records_.size()); }

  // The record of number n, of a window, or of the document whose text box is txtPad; nullptr when
  // there is none.
  Document* record(int32_t n);
  Document* recordOf(const PadWindow& window);
  Document* recordOf(const EditBuffer& txtPad);
  // The document of the active window.
  Document* active(Ui& ui);
  // The number of a window; 0 when it has none.
  int32_t numberOf(const PadWindow& window) const;
  PadWindow* window(int32_t n) const;
  bool isChanged(const PadWindow& window) const;
  void markChanged(const PadWindow& window);
  void clearChanged(const PadWindow& window);
  // The document's file is now file (made absolute by the caller); its window shows the new title.
  void setFile(Document& document, const std::filesystem::path& file);
  // The undo record of the document whose text box is txtPad; nullptr for a box of no document.
  UndoRecord* undoOf(const EditBuffer& txtPad);

  // Calls f(Document&) for every number in use whose window has come, the lowest first; a document
  // that f opens is visited too.
  template <typename F>
  void forEachOpen(F f) {
    for (size_t i = 0; i < records_.size(); ++i) {
      if (!records_[i].closed_ && records_[i].window) f(records_[i]);
    }
  }

 private:
  // Where the record of window lies in records_; -1 when it has none.
  int32_t indexOf(const PadWindow& window) const;

  std::deque<Document> records_;  // number n at n - 1; a deque, so a Document& stays valid as others open
};
