// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/temp_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

namespace {
constexpr char kRandomMark[] = "XXXXXX";
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameAttempts = 100;

[[noreturn]] void fail(int error) { throw std::system_error(error, std::generic_category()); }

std::string withRandomLetters(const std::string& pattern) {
  static std::mt19937 rng{std::random_device{}()};
  std::string name = pattern;
  // The pattern must contain the mark, since the result of rfind is used unchecked; the last
  // occurrence is the one replaced.
  const size_t at = name.rfind(kRandomMark);
  for (size_t i = 0; i < sizeof kRandomMark - 1; ++i) name[at + i] = kLetters[rng() % (sizeof kLetters - 1)];
  return name;
}

bool fitsPattern(const std::string& name, const std::string& pattern) {
  const size_t at = pattern.rfind(kRandomMark);
  const size_t marks = sizeof kRandomMark - 1;
  // With the pattern save-XXXXXX.tmp, save-a1B2c3.tmp fits: the same length of 15, the same 5
  // characters before the mark and 4 after it, and six letters or digits between.
  if (name.size() != pattern.size() || name.compare(0, at, pattern, 0, at) != 0) return false;
  if (name.compare(at + marks, std::string::npos, pattern, at + marks, std::string::npos) != 0) return false;
  for (size_t i = at; i < at + marks; ++i) {
    if (std::string_view(kLetters).find(name[i]) == std::string_view::npos) return false;
  }
  return true;
}

// An unnamed file can be given a name only through /proc (or a privilege we do not assume).
bool canNameUnnamedFiles() { return ::access("/proc/self/fd", X_OK) == 0; }

std::string procPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Where the file system has no locks, nothing counts as a leftover: the cleaning finds none it may take.
void lock(int fd) { ::flock(fd, LOCK_EX | LOCK_NB); }
}  // namespace

TempFile::TempFile(const std::string& folder, const std::string& pattern, mode_t mode)
    : folder_(folder), pattern_(pattern) {
  if (canNameUnnamedFiles()) {
    fd_ = UniqueFd(::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (fd_) {
      lock(fd_.get());
      return;
    }
    // These say the file system has no unnamed files; any other error is the folder's own.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) fail(errno);
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string path = folder_ + "/" + withRandomLetters(pattern_);
    fd_ = UniqueFd(::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode));
    if (!fd_) {
      // O_EXCL makes open fail on a taken name instead of reusing that file, so another name is
      // tried.
      if (errno == EEXIST) continue;
      fail(errno);
    }
    name_ = path;
    lock(fd_.get());
    return;
  }
  fail(EEXIST);
}

TempFile::~TempFile() {
  if (!name_.empty()) ::unlink(name_.c_str());
}

void TempFile::giveName() {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string path = folder_ + "/" + withRandomLetters(pattern_);
    // The /proc entry is a symbolic link, so AT_SYMLINK_FOLLOW is needed to link the file behind
    // it. Unlike rename, linkat does not replace an existing name, hence the retry on EEXIST.
    if (::linkat(AT_FDCWD, procPath(fd_.get()).c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name_ = path;
      return;
    }
    if (errno != EEXIST) fail(errno);
  }
  fail(EEXIST);
}

void TempFile::moveTo(const std::string& path) {
  // rename is what replaces a file as a whole; an unnamed file needs a name of its own first.
  if (name_.empty()) giveName();
  if (::rename(name_.c_str(), path.c_str()) != 0) fail(errno);
  // The old name is gone, so the destructor must not unlink it; when rename fails, name_ stays set
  // and the file is removed.
  name_.clear();
}

std::string TempFile::keepUnderFreshName() {
  if (name_.empty()) giveName();
  std::string path;
  // Emptying name_ hands the file over: the destructor then leaves it on disk.
  path.swap(name_);
  return path;
}

void writeAllBytes(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    // write may take fewer bytes than asked: after 4 of 10, the next call starts at byte 4 with 6
    // to go.
    done += static_cast<size_t>(n);
  }
}

void syncFolder(const std::string& folder) {
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) ::fsync(dir.get());
}

void removeLeftoverTempFiles(const std::string& folder, const std::string& pattern) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!fitsPattern(name, pattern)) continue;
    // O_NONBLOCK keeps the open from hanging on a FIFO with a fitting name, and O_NOFOLLOW refuses
    // a symbolic link.
    UniqueFd file(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // A save still running holds its lock.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    ::unlinkat(dirFd, name.c_str(), 0);
  }
  ::closedir(dir);
}
