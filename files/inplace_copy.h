#pragma once
#include <memory>
#include <string>
#include <vector>

class TempFile;

// Before a file is overwritten in place, its new bytes are kept in the user's state folder
// ($XDG_STATE_HOME/Pelodek/inplace, 0700): the copy holds exactly those bytes (mode 0600), and a note
// beside it, the copy's name with ".target", holds the path of the file. A crash during the write
// leaves both, so the text can be recovered at the next start.
class InPlaceCopy {
 public:
  // Writes copy and note and puts them on disk. Throws std::system_error with the errno.
  InPlaceCopy(const std::string& target, const std::string& bytes);
  ~InPlaceCopy();
  InPlaceCopy(const InPlaceCopy&) = delete;
  InPlaceCopy& operator=(const InPlaceCopy&) = delete;

  // Once the file itself holds the bytes on disk.
  void discard();

 private:
  std::string copy_;
  // Open and locked while the write goes on, so that another program does not take it for a leftover.
  std::unique_ptr<TempFile> note_;
};

// A copy that a save which did not finish left behind.
struct LeftoverInPlaceCopy {
  std::string target;  // the file that was being written
  std::string copy;    // the whole new bytes
};

// The leftover copies of the current user, oldest first; those of saves still running are left out.
std::vector<LeftoverInPlaceCopy> findLeftoverInPlaceCopies();

// Removes a leftover copy and its note, once its text is recovered or given up.
void discardInPlaceCopy(const LeftoverInPlaceCopy& leftover);

// Where the copies are kept.
std::string inPlaceCopyFolder();
