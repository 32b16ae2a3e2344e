// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "files/unique_fd.h"

// A new file in a folder, written before it takes its place. It has no name where the file system
// allows (O_TMPFILE), so a killed process leaves nothing; elsewhere it is named after the pattern, whose
// "XXXXXX" becomes random letters. Either way it is locked while this process holds it, which tells a
// leftover (free to remove) from one being written. Failures throw std::system_error with the errno.
class TempFile {
 public:
  TempFile(const std::string& folder, const std::string& pattern, mode_t mode);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_.get(); }
  // Gives the file the name path, replacing any file of that name; the descriptor stays open and locked.
  void moveTo(const std::string& path);
  // Gives the file a fresh name after the pattern, which it keeps; returns its path.
  std::string keepUnderFreshName();

 private:
  void giveName();

  std::string folder_;
  std::string pattern_;
  std::string name_;  // the path while it has a name of its own, else empty
  UniqueFd fd_;
};

// Writes all of bytes at the descriptor's position.
void writeAllBytes(int fd, const std::string& bytes);

// Puts the folder's entries (a rename, a new name) on disk.
void syncFolder(const std::string& folder);

// Removes the files in folder whose names fit pattern and that nobody holds: those a killed save left.
void removeLeftoverTempFiles(const std::string& folder, const std::string& pattern);
