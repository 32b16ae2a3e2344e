// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <set>

#include "core/app.h"
#include "core/document_journal.h"
#include "files/document_file.h"
#include "files/journal_folder.h"
#include "files/journal_schedule.h"
#include "files/journal_writer.h"

struct JournalTiming {
  std::chrono::milliseconds quiet{2000};
  std::chrono::milliseconds longest{30000};
};

// Keeps a journal of every changed document in the folder, and offers at start-up what programs that did
// not end normally left there. The window's thread takes the documents' texts; the writer's thread
// encodes and writes them.
class JournalKeeper : public DocumentJournal {
 public:
  // arm(delay) asks for writeDue to be called once after delay, replacing any earlier request.
  JournalKeeper(App& app, JournalFolder& folder, JournalTiming timing,
                std::function<void(std::chrono::milliseconds)> arm);

  void documentChanged(int32_t number) override;
  void documentDone(int32_t number) override;
  bool offerLeftovers() override;

  // The timer's call: journals the changed documents when they are due, else waits on.
  void writeDue();
  // Journals every document changed since its last journal, due or not.
  void writeChanged();
  // Returns once every journal handed over so far is on disk.
  void flush() { writer_.flush(); }

 private:
  // The journal of a changed document but its text, which the writer takes from a snapshot of the buffer.
  std::optional<Journal> journalOf(int32_t number) const;
  // Opens a restored document and journals it; false when it could not be opened (the failure is shown).
  bool restore(const std::u16string& path, const DocumentText& document, int32_t caret);
  void tellOfUnusable(const Leftovers& found);

  App& app_;
  JournalFolder& folder_;
  JournalSchedule schedule_;
  std::function<void(std::chrono::milliseconds)> arm_;
  std::set<int32_t> changed_;
  bool failureShown_ = false;
  JournalWriter writer_;  // last, so its thread finishes first
};
