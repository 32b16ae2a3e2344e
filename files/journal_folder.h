// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/journal_format.h"
#include "files/unique_fd.h"

// $XDG_STATE_HOME/Pelodek/recovery, or ~/.local/state/Pelodek/recovery when that is not set.
std::filesystem::path defaultRecoveryFolder();

// Replaces file with bytes as a whole, mode 0600: a temporary beside it is written, synced and renamed over
// it, so a reader sees the old journal or the new one, never a part. Throws Failure.
void writeFileAtomically(const std::filesystem::path& file, const std::string& bytes);

struct LeftoverJournal {
  std::filesystem::path file;
  Journal journal;
};

// A journal that a newer version of the program wrote, whose text this one cannot take.
struct NewerJournal {
  std::filesystem::path file;
  std::u16string title;   // empty where even that cannot be read
  int64_t savedAtMs = 0;  // when the journal was made, or else its file was last written
};

struct Leftovers {
  std::vector<LeftoverJournal> journals;          // by program, then by document number
  std::vector<NewerJournal> newer;                // kept for the version that wrote them
  std::vector<std::filesystem::path> unreadable;  // damaged journals and files that are no journals
};

// The folder of crash journals. Each running program holds an flock on a lock file of its own there and
// names its journals after it; a journal whose program holds no lock belongs to a program that is gone.
class JournalFolder {
 public:
  // Makes the folder (mode 0700) when it is missing and takes this program's lock; throws Failure, one that
  // names the folder and what is wrong where it is no folder of the user's own (openOwnFolder).
  explicit JournalFolder(std::filesystem::path folder);
  // Gives the lock up and removes its file.
  ~JournalFolder();
  JournalFolder(const JournalFolder&) = delete;
  JournalFolder& operator=(const JournalFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }
  // Where document number n of this program keeps its journal.
  std::filesystem::path journalFile(int32_t number) const;

  // The journals of programs no longer running. Their locks are taken over until releaseLeftovers, so a
  // program starting meanwhile does not offer them too; their half-written temporaries are removed.
  // A running program's files are never read.
  Leftovers claimLeftovers();
  void releaseLeftovers();
  // Removes a file of the folder that claimLeftovers listed: a link goes itself, never what it names.
  bool removeEntry(const std::filesystem::path& file);

 private:
  bool claim(const std::string& session);
  int takeLock(const std::string& name, int openFlags, bool wait) const;

  std::filesystem::path folder_;
  UniqueFd dir_;
  std::string session_;
  int lockFd_ = -1;
  std::vector<std::pair<std::string, int>> claimed_;  // session, descriptor holding its lock
};
