// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/inplace_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "core/failure.h"
#include "files/own_folder.h"
#include "files/temp_file.h"

namespace {
constexpr char kNoteEnd[] = ".target";
constexpr char kCopyPartPattern[] = ".part-XXXXXX";
// Room for the random letters and the note's ending within a file name's 255 bytes.
constexpr size_t kMaxNameBytes = 100;

[[noreturn]] void fail(int error) { throw std::system_error(error, std::generic_category()); }

std::string stateHome() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') return state;
  std::string home;
  if (const char* env = std::getenv("HOME"); env && env[0] == '/')
    home = env;
  else if (const passwd* user = ::getpwuid(::geteuid()))
    home = user->pw_dir;
  return home + "/.local/state";
}

// The folder's descriptor as a path: whatever is done through it stays in that folder, whatever its name
// comes to stand for meanwhile. Without /proc, the path itself.
std::string throughDescriptor(int fd, const std::string& real) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  return ::access(proc.c_str(), X_OK) == 0 ? proc : real;
}

std::string nameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Where private folders for copies go.
std::string temporaryFolder() {
  if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/') return tmp;
  return "/tmp";
}

bool endsWith(const std::string& text, std::string_view end) { return text.ends_with(end); }

std::string copyOfNote(const std::string& note) { return note.substr(0, note.size() - (sizeof kNoteEnd - 1)); }

// The file's own name, cut short at a whole character.
std::string shortName(const std::string& target) {
  std::string name = std::filesystem::path(target).filename().string();
  if (name.size() > kMaxNameBytes) {
    name.resize(kMaxNameBytes);
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
    if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
  }
  return name;
}

// The note's pattern in the state folder: the file's own name and random letters.
std::string notePattern(const std::string& target) {
  std::string name = shortName(target);
  if (name.empty() || name.front() == '.') name.insert(0, "page");
  return name + ".XXXXXX" + kNoteEnd;
}

// Beside the file, copy and note are hidden and say whose they are.
std::string besidePattern(const std::string& target, const char* kind, const char* end) {
  return "." + shortName(target) + ".pelodek-" + kind + "-XXXXXX" + end;
}

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<size_t>(n));
  }
}

// Calls visit for each note that has its copy (or, withCopy false, has none) and that no running save
// holds; the note is locked with lockKind during the visit.
template <typename Visit>
void forEachFreeNote(const std::string& folder, int lockKind, bool withCopy, Visit visit) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.front() == '.' || !endsWith(name, kNoteEnd)) continue;
    struct stat copyInfo {};
    const bool hasCopy =
        ::fstatat(dirFd, copyOfNote(name).c_str(), &copyInfo, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(copyInfo.st_mode);
    if (hasCopy != withCopy) continue;
    UniqueFd note(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!note || ::flock(note.get(), lockKind | LOCK_NB) != 0) continue;
    visit(dirFd, name, note.get(), copyInfo);
  }
  ::closedir(dir);
}

// A note without its copy is from a save killed before it touched its file, or from one that finished.
void removeLoneNotes(const std::string& folder) {
  forEachFreeNote(folder, LOCK_EX, false, [](int dirFd, const std::string& name, int, const struct stat&) {
    ::unlinkat(dirFd, name.c_str(), 0);
  });
}
}  // namespace

std::string inPlaceCopyFolder() { return stateHome() + "/Pelodek/inplace"; }

std::u16string inPlaceCopyFolderProblem() {
  const std::string folder = inPlaceCopyFolder();
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return {};
  try {
    openOwnFolder(folder, FolderAccess::Private);
    return {};
  } catch (const Failure& f) {
    return f.description();
  }
}

InPlaceCopy::InPlaceCopy(const std::string& target, const std::string& bytes) {
  int error = EACCES;
  try {
    shownFolder_ = inPlaceCopyFolder();
    folder_ = openOwnFolder(shownFolder_, FolderAccess::Private);
    const std::string at = throughDescriptor(folder_.get(), shownFolder_);
    removeLeftoverTempFiles(at, kCopyPartPattern);
    removeLoneNotes(at);
    inStateFolder_ = writeInto(target, bytes, notePattern(target), kCopyPartPattern, error);
    if (inStateFolder_) return;
  } catch (const Failure&) {
    // No folder of the user's own: it is left as it is.
  }
  // Where the file itself is overwritten, its folder is at hand; the file's new temporary could not stay
  // there, but a copy often can.
  shownFolder_ = std::filesystem::path(target).parent_path().string();
  if (shownFolder_.empty()) shownFolder_ = ".";
  folder_ = UniqueFd(::open(shownFolder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder_ &&
      writeInto(target, bytes, besidePattern(target, "copy", kNoteEnd), besidePattern(target, "part", ""), error)) {
    return;
  }
  std::string made = temporaryFolder() + "/pelodek-copy-XXXXXX";
  if (::mkdtemp(made.data())) {  // mode 0700
    shownFolder_ = made;
    madeFolder_ = true;
    folder_ = UniqueFd(::open(made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder_ && writeInto(target, bytes, notePattern(target), kCopyPartPattern, error)) return;
    ::rmdir(made.c_str());
  }
  fail(error);
}

bool InPlaceCopy::writeInto(const std::string& target, const std::string& bytes, const std::string& notePattern,
                            const std::string& partPattern, int& error) {
  const std::string at = throughDescriptor(folder_.get(), shownFolder_);
  try {
    // The note comes first and the copy goes first, so a copy never stands without its note.
    auto note = std::make_unique<TempFile>(at, notePattern, 0600);
    writeAllBytes(note->fd(), target);
    if (::fsync(note->fd()) != 0) fail(errno);
    const std::string notePath = note->keepUnderFreshName();
    try {
      const std::string copyPath = copyOfNote(notePath);
      TempFile copy(at, partPattern, 0600);
      writeAllBytes(copy.fd(), bytes);
      if (::fsync(copy.fd()) != 0) fail(errno);
      copy.moveTo(copyPath);
      syncFolder(at);
      noteName_ = nameOf(notePath);
      copyName_ = nameOf(copyPath);
    } catch (...) {
      ::unlink(notePath.c_str());
      throw;
    }
    note_ = std::move(note);
    return true;
  } catch (const std::system_error& e) {
    error = e.code().value();
    return false;
  }
}

InPlaceCopy::~InPlaceCopy() = default;

void InPlaceCopy::discard() {
  ::unlinkat(folder_.get(), copyName_.c_str(), 0);
  ::unlinkat(folder_.get(), noteName_.c_str(), 0);
  note_.reset();
  if (madeFolder_) ::rmdir(shownFolder_.c_str());
}

std::vector<LeftoverInPlaceCopy> findLeftoverInPlaceCopies() {
  struct Found {
    LeftoverInPlaceCopy leftover;
    timespec time;
  };
  std::vector<Found> found;
  const std::string folder = inPlaceCopyFolder();
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return {};
  UniqueFd own;
  try {
    own = openOwnFolder(folder, FolderAccess::Private);
  } catch (const Failure&) {
    return {};
  }
  forEachFreeNote(throughDescriptor(own.get(), folder), LOCK_SH, true,
                  [&](int, const std::string& name, int note, const struct stat& copyInfo) {
                    found.push_back({{readAll(note), folder + "/" + copyOfNote(name)}, copyInfo.st_mtim});
                  });
  // Copies made within one tick of the clock share a time; their files' names order them then.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return std::tie(a.time.tv_sec, a.time.tv_nsec, a.leftover.target, a.leftover.copy) <
           std::tie(b.time.tv_sec, b.time.tv_nsec, b.leftover.target, b.leftover.copy);
  });
  std::vector<LeftoverInPlaceCopy> leftovers;
  leftovers.reserve(found.size());
  for (Found& f : found) leftovers.push_back(std::move(f.leftover));
  return leftovers;
}

void discardInPlaceCopy(const LeftoverInPlaceCopy& leftover) {
  ::unlink(leftover.copy.c_str());
  ::unlink((leftover.copy + kNoteEnd).c_str());
}
