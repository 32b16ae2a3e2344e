#include "files/journal_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Each missing folder on the way is made private to the user, as state folders should be.
void makeFolders(const std::filesystem::path& folder) {
  std::filesystem::path at;
  for (const auto& part : folder) {
    at /= part;
    if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) throw folderFailure(at, errno);
  }
}

bool sameFile(int fd, const std::filesystem::path& path) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// The lock of a session when nobody holds it, or -1. A lock file removed or replaced while we waited is
// no longer the lock that its program's name stands for.
int takeLock(const std::filesystem::path& lockFile, int openFlags, bool wait) {
  Fd fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | openFlags, 0600));
  if (fd.get() < 0) return -1;
  if (::flock(fd.get(), LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) return -1;
  if (!sameFile(fd.get(), lockFile)) return -1;
  return fd.release();
}

std::optional<std::string> readJournalBytes(const std::filesystem::path& file) {
  Fd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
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

JournalFolder::JournalFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
  makeFolders(folder_);
  struct stat info {};
  if (::stat(folder_.c_str(), &info) != 0) throw folderFailure(folder_, errno);
  if (!S_ISDIR(info.st_mode)) throw folderFailure(folder_, ENOTDIR);
  // Journals hold the user's unsaved text: nobody else may list or read them.
  if (info.st_uid != ::geteuid()) throw folderFailure(folder_, EPERM);
  if ((info.st_mode & 077) != 0 && ::chmod(folder_.c_str(), 0700) != 0) throw folderFailure(folder_, errno);

  // A program starting at this moment may take a fresh lock file for a dead one and remove it; then the
  // lock is taken again under another name.
  for (int attempt = 0; attempt < 8 && lockFd_ < 0; ++attempt) {
    session_ = newSession();
    lockFd_ = takeLock(folder_ / (session_ + kLockSuffix), O_EXCL, true);
  }
  if (lockFd_ < 0) throw folderFailure(folder_ / (session_ + kLockSuffix), errno ? errno : EAGAIN);
}

JournalFolder::~JournalFolder() {
  releaseLeftovers();
  ::unlink((folder_ / (session_ + kLockSuffix)).c_str());
  ::close(lockFd_);
}

std::filesystem::path JournalFolder::journalFile(int32_t number) const {
  return folder_ / (session_ + "-" + std::to_string(number) + kJournalSuffix);
}

bool JournalFolder::claim(const std::string& session) {
  for (const auto& [s, fd] : claimed_) {
    if (s == session) return true;
  }
  const int fd = takeLock(folder_ / (session + kLockSuffix), 0, false);
  if (fd < 0) return false;
  claimed_.emplace_back(session, fd);
  return true;
}

Leftovers JournalFolder::claimLeftovers() {
  std::map<std::string, std::vector<Entry>> bySession;
  std::vector<std::filesystem::path> foreign;
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string name = item.path().filename().string();
    if (const std::optional<Entry> entry = classify(name)) {
      if (entry->session != session_) bySession[entry->session].push_back(*entry);
    } else if (!item.is_directory(ec)) {
      foreign.push_back(item.path());
    }
  }

  Leftovers found;
  for (auto& [session, entries] : bySession) {
    if (!claim(session)) continue;  // its program is running
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
    for (const Entry& e : entries) {
      if (e.kind != EntryKind::Journal) continue;
      const std::filesystem::path file = folder_ / (session + "-" + std::to_string(e.number) + kJournalSuffix);
      const std::optional<std::string> bytes = readJournalBytes(file);
      JournalReading reading = bytes ? decodeJournal(*bytes) : JournalReading{std::nullopt, JournalProblem::Damaged};
      if (reading.journal)
        found.journals.push_back({file, std::move(*reading.journal)});
      else
        found.unreadable.push_back(file);
    }
  }
  // Temporaries of a program that is gone were never finished: its journal is the last whole one.
  for (const auto& item : std::filesystem::directory_iterator(folder_, ec)) {
    const std::optional<Entry> entry = classify(item.path().filename().string());
    if (!entry || entry->kind != EntryKind::Temporary) continue;
    const bool gone =
        std::any_of(claimed_.begin(), claimed_.end(), [&](const auto& c) { return c.first == entry->session; });
    if (gone) ::unlink(item.path().c_str());
  }
  std::sort(foreign.begin(), foreign.end());
  found.unreadable.insert(found.unreadable.end(), foreign.begin(), foreign.end());
  // A program gone without journals leaves only its lock file: nothing to keep it for.
  std::erase_if(claimed_, [&](const std::pair<std::string, int>& c) {
    if (std::any_of(found.journals.begin(), found.journals.end(),
                    [&](const LeftoverJournal& j) { return j.file.filename().string().starts_with(c.first + "-"); })) {
      return false;
    }
    ::unlink((folder_ / (c.first + kLockSuffix)).c_str());
    ::close(c.second);
    return true;
  });
  return found;
}

void JournalFolder::releaseLeftovers() {
  for (const auto& [session, fd] : claimed_) {
    ::unlink((folder_ / (session + kLockSuffix)).c_str());
    ::close(fd);
  }
  claimed_.clear();
}
