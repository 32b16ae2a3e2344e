// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QTimer>
#include <memory>

#include "core/app.h"
#include "files/journal_folder.h"
#include "files/journal_keeper.h"

// The program's crash journal: the folder with this program's lock, the keeper and its timer. While it
// lives, app.journal is its keeper.
class CrashJournal {
 public:
  // Shows why when the folder cannot be used; the program then runs without a journal.
  static std::unique_ptr<CrashJournal> start(App& app);
  CrashJournal(App& app, const std::filesystem::path& folder, JournalTiming timing);
  ~CrashJournal();

  JournalKeeper& keeper() { return keeper_; }

 private:
  App& app_;
  QTimer timer_;
  JournalFolder folder_;
  JournalKeeper keeper_;
};
