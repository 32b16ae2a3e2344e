// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "files/unique_fd.h"

class TempFile;

// Before a file is overwritten in place, its new bytes are kept on disk elsewhere: the copy holds exactly
// those bytes (mode 0600), and a note beside it, the copy's name with ".target", holds the path of the file.
// A crash during the write leaves both. They go into the user's state folder
// ($XDG_STATE_HOME/Pelodek/inplace, 0700), where the next start finds them; where that folder cannot be
// used, hidden beside the file itself, else into a private temporary folder made for the copy.
class InPlaceCopy {
 public:
  // Writes copy and note and puts them on disk. Throws std::system_error with the errno when no place
  // takes them.
  InPlaceCopy(const std::string& target, const std::string& bytes);
  ~InPlaceCopy();
  InPlaceCopy(const InPlaceCopy&) = delete;
  InPlaceCopy& operator=(const InPlaceCopy&) = delete;

  // Once the file itself holds the bytes on disk.
  void discard();
  // The copy's path, for the user.
  std::string path() const { return shownFolder_ + "/" + copyName_; }
  // False where the copy is outside the state folder, so that the next start will not offer it.
  bool offeredAtNextStart() const { return inStateFolder_; }

 private:
  // Writes both into the folder; false (nothing left behind) when it takes no new file.
  bool writeInto(const std::string& target, const std::string& bytes, const std::string& notePattern,
                 const std::string& partPattern, int& error);

  UniqueFd folder_;
  std::string shownFolder_;  // the folder's real path
  std::string copyName_;
  std::string noteName_;
  bool inStateFolder_ = false;
  bool madeFolder_ = false;  // the private temporary folder, removed with the copy
  // Open and locked while the write goes on, so that another program does not take it for a leftover.
  std::unique_ptr<TempFile> note_;
};

// Why the state folder of the copies cannot be used, as the line that names it; empty when it can or is
// not there yet.
std::u16string inPlaceCopyFolderProblem();

// A copy that a save which did not finish left behind.
struct LeftoverInPlaceCopy {
  std::string target;  // the file that was being written
  std::string copy;    // the whole new bytes
};

// The leftover copies of the current user in the state folder, oldest first; those of saves still running
// are left out, and a state folder that is no folder of the user's own is not looked into.
std::vector<LeftoverInPlaceCopy> findLeftoverInPlaceCopies();

// Removes a leftover copy and its note, once its text is recovered or given up.
void discardInPlaceCopy(const LeftoverInPlaceCopy& leftover);

// Where the copies are kept.
std::string inPlaceCopyFolder();
