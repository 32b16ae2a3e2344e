// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/journal_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <map>
#include <optional>
#include <random>
#include <system_error>

#include "core/failure.h"
#include "core/utf.h"
#include "files/own_folder.h"

namespace {
constexpr char kLockSuffix[] = ".lock";
constexpr char kJournalSuffix[] = ".journal";
// Larger files in the folder are not ours: a journal of a document that large is not made.
constexpr off_t kMaxJournalBytes = off_t{1} << 30;

Failure folderFailure(const std::filesystem::path& what, int error) {
  return Failure(fromUtf8(what.string()) + u": " + fromUtf8(std::system_category().message(error)));
}

// Closes the descriptor when it goes.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// "<pid>-<16 hex digits>": the pid helps a person reading the folder, the random part keeps a reused pid
// from meeting an old program's files.
std::string newSession() {
  std::random_device random;
  const uint64_t r = (static_cast<uint64_t>(random()) << 32) ^ random();
  char name[48];
  std::snprintf(name, sizeof name, "%d-%016llx", static_cast<int>(::getpid()), static_cast<unsigned long long>(r));
  return name;
}

bool isSession(std::string_view s) {
  const size_t dash = s.find('-');
  if (dash == 0 || dash == std::string_view::npos || s.size() - dash - 1 != 16) return false;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto hex = [&](char c) { return digit(c) || (c >= 'a' && c <= 'f'); };
  return std::all_of(s.begin(), s.begin() + dash, digit) && std::all_of(s.begin() + dash + 1, s.end(), hex);
}

enum class EntryKind { Lock, Journal, Temporary };
struct Entry {
  EntryKind kind;
  std::string session;
  int32_t number = 0;
};

// A journal is "<session>-<n>.journal"; its temporary while written ".<session>-<n>.journal.XXXXXX".
std::optional<Entry> journalEntry(std::string_view stem, EntryKind kind) {
  const size_t dash = stem.rfind('-');
  if (dash == std::string_view::npos || !isSession(stem.substr(0, dash))) return std::nullopt;
  const std::string_view digits = stem.substr(dash + 1);
  if (digits.empty() || digits.size() > 9 || digits.front() == '0') return std::nullopt;
  int32_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return Entry{kind, std::string(stem.substr(0, dash)), n};
}

std::optional<Entry> classify(std::string_view name) {
  if (name.ends_with(kLockSuffix)) {
    const std::string_view session = name.substr(0, name.size() - std::strlen(kLockSuffix));
    if (isSession(session)) return Entry{EntryKind::Lock, std::string(session), 0};
    return std::nullopt;
  }
  if (name.ends_with(kJournalSuffix)) {
    return journalEntry(name.substr(0, name.size() - std::strlen(kJournalSuffix)), EntryKind::Journal);
  }
  const size_t marker = name.rfind(".journal.");
  if (name.starts_with('.') && marker != std::string_view::npos && name.size() - marker == 15) {
    return journalEntry(name.substr(1, marker - 1), EntryKind::Temporary);
  }
  return std::nullopt;
}

// The whole file, read without following a link; nothing for anything but a regular file.
std::optional<std::string> readJournalBytes(int dir, const std::string& name) {
  Fd fd(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxJournalBytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += static_cast<size_t>(n);
  }
  return bytes;
}

void writeAll(int fd, const std::string& bytes, const std::filesystem::path& file) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw folderFailure(file, errno);
    }
    done += static_cast<size_t>(n);
  }
}
}  // namespace

std::filesystem::path defaultRecoveryFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  std::filesystem::path base;
  // Relative values are to be ignored, as for every XDG folder variable.
  if (state && state[0] == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home && home[0] ? home : "/") / ".local" / "state";
  }
  return base / "Pelodek" / "recovery";
}

void writeFileAtomically(const std::filesystem::path& file, const std::string& bytes) {
  std::string name(1, '.');  // built up piecewise: "." + name trips a false -Wrestrict in GCC 12
  name += file.filename().string();
  name += ".XXXXXX";
  std::string temp = (file.parent_path() / name).string();
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));  // mode 0600
  if (fd.get() < 0) throw folderFailure(file.parent_path(), errno);
  try {
    writeAll(fd.get(), bytes, file);
    if (::fsync(fd.get()) != 0) throw folderFailure(file, errno);
    if (::close(fd.release()) != 0) throw folderFailure(file, errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) throw folderFailure(file, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  Fd dir(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

JournalFolder::JournalFolder(std::filesystem::path folder)
    : folder_(std::move(folder)), dir_(openOwnFolder(folder_, FolderAccess::Private)) {
  // A program starting at this moment may take a fresh lock file for a dead one and remove it; then the
  // lock is taken again under another name.
  for (int attempt = 0; attempt < 8 && lockFd_ < 0; ++attempt) {
    session_ = newSession();
    lockFd_ = takeLock(session_ + kLockSuffix, O_EXCL, true);
  }
  if (lockFd_ < 0) throw folderFailure(folder_ / (session_ + kLockSuffix), errno ? errno : EAGAIN);
}

JournalFolder::~JournalFolder() {
  releaseLeftovers();
  ::unlinkat(dir_.get(), (session_ + kLockSuffix).c_str(), 0);
  ::close(lockFd_);
}

// The lock of a session when nobody holds it, or -1. A lock file removed or replaced while we waited is
// no longer the lock that its program's name stands for.
int JournalFolder::takeLock(const std::string& name, int openFlags, bool wait) const {
  Fd fd(::openat(dir_.get(), name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | openFlags, 0600));
  if (fd.get() < 0) return -1;
  struct stat held {
  }, named{};
  if (::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)) return -1;
  if (::flock(fd.get(), LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) return -1;
  if (::fstatat(dir_.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || held.st_dev != named.st_dev ||
      held.st_ino != named.st_ino) {
    return -1;
  }
  return fd.release();
}

bool JournalFolder::removeEntry(const std::filesystem::path& file) {
  return file.parent_path() == folder_ && ::unlinkat(dir_.get(), file.filename().c_str(), 0) == 0;
}

std::filesystem::path JournalFolder::journalFile(int32_t number) const {
  return folder_ / (session_ + "-" + std::to_string(number) + kJournalSuffix);
}

bool JournalFolder::claim(const std::string& session) {
  for (const auto& [s, fd] : claimed_) {
    if (s == session) return true;
  }
  const std::string lock = session + kLockSuffix;
  int fd = takeLock(lock, 0, false);
  // A lock that is no file of ours (a link, a pipe) is held by nobody: it gives way to a lock file.
  struct stat info {};
  if (fd < 0 && ::fstatat(dir_.get(), lock.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode) &&
      !S_ISDIR(info.st_mode) && ::unlinkat(dir_.get(), lock.c_str(), 0) == 0) {
    fd = takeLock(lock, O_EXCL, false);
  }
  if (fd < 0) return false;
  claimed_.emplace_back(session, fd);
  return true;
}

Leftovers JournalFolder::claimLeftovers() {
  std::map<std::string, std::vector<Entry>> bySession;
  std::vector<std::filesystem::path> foreign;
  std::vector<std::string> temporaries;
  // Listed through a descriptor of its own: the folder's stays where it is.
  DIR* listing = ::fdopendir(::openat(dir_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  while (const dirent* item = listing ? ::readdir(listing) : nullptr) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (::fstatat(dir_.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode)) continue;
    const std::optional<Entry> entry = classify(name);
    if (entry && entry->kind == EntryKind::Temporary) {
      if (S_ISREG(info.st_mode)) temporaries.push_back(name);
    } else if (entry) {
      if (entry->session != session_) bySession[entry->session].push_back(*entry);
    } else {
      foreign.push_back(folder_ / name);
    }
  }
  if (listing) ::closedir(listing);

  Leftovers found;
  for (auto& [session, entries] : bySession) {
    if (!claim(session)) continue;  // its program is running
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
    for (const Entry& e : entries) {
      if (e.kind != EntryKind::Journal) continue;
      const std::string name = session + "-" + std::to_string(e.number) + kJournalSuffix;
      const std::filesystem::path file = folder_ / name;
      const std::optional<std::string> bytes = readJournalBytes(dir_.get(), name);
      JournalReading reading = bytes ? decodeJournal(*bytes) : JournalReading{};
      if (!bytes) reading.problem = JournalProblem::Damaged;
      if (reading.journal) {
        found.journals.push_back({file, std::move(*reading.journal)});
      } else if (reading.problem == JournalProblem::NewerVersion) {
        int64_t savedAtMs = reading.newerSavedAtMs;
        struct stat info {};
        if (savedAtMs == 0 && ::fstatat(dir_.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
          savedAtMs = int64_t{info.st_mtim.tv_sec} * 1000 + info.st_mtim.tv_nsec / 1'000'000;
        }
        found.newer.push_back({file, std::move(reading.newerTitle), savedAtMs});
      } else {
        found.unreadable.push_back(file);
      }
    }
  }
  // Temporaries of a program that is gone were never finished: its journal is the last whole one.
  for (const std::string& name : temporaries) {
    const std::optional<Entry> entry = classify(name);
    const bool gone =
        std::any_of(claimed_.begin(), claimed_.end(), [&](const auto& c) { return c.first == entry->session; });
    if (gone) ::unlinkat(dir_.get(), name.c_str(), 0);
  }
  std::sort(foreign.begin(), foreign.end());
  found.unreadable.insert(found.unreadable.end(), foreign.begin(), foreign.end());
  // A program gone without journals leaves only its lock file: nothing to keep it for.
  std::erase_if(claimed_, [&](const std::pair<std::string, int>& c) {
    if (std::any_of(found.journals.begin(), found.journals.end(),
                    [&](const LeftoverJournal& j) { return j.file.filename().string().starts_with(c.first + "-"); })) {
      return false;
    }
    ::unlinkat(dir_.get(), (c.first + kLockSuffix).c_str(), 0);
    ::close(c.second);
    return true;
  });
  return found;
}

void JournalFolder::releaseLeftovers() {
  for (const auto& [session, fd] : claimed_) {
    ::unlinkat(dir_.get(), (session + kLockSuffix).c_str(), 0);
    ::close(fd);
  }
  claimed_.clear();
}
