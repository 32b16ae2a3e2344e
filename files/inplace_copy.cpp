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

// Makes the missing folders of path, each for the user alone.
void makeFolders(const std::string& path) {
  std::filesystem::path made;
  for (const auto& part : std::filesystem::path(path)) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) fail(errno);
  }
}

// The folder is there, is ours, and nobody else may look into it.
std::string preparedFolder() {
  std::string folder = inPlaceCopyFolder();
  makeFolders(folder);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) fail(errno);
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) fail(EACCES);
  if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) fail(errno);
  return folder;
}

bool endsWith(const std::string& text, std::string_view end) { return text.ends_with(end); }

std::string copyOfNote(const std::string& note) { return note.substr(0, note.size() - (sizeof kNoteEnd - 1)); }

// The note's pattern: the file's own name, cut short at a whole character, and random letters.
std::string notePattern(const std::string& target) {
  std::string name = std::filesystem::path(target).filename().string();
  if (name.size() > kMaxNameBytes) {
    name.resize(kMaxNameBytes);
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
    if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
  }
  if (name.empty() || name.front() == '.') name.insert(0, "page");
  return name + ".XXXXXX" + kNoteEnd;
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

InPlaceCopy::InPlaceCopy(const std::string& target, const std::string& bytes) {
  const std::string folder = preparedFolder();
  removeLeftoverTempFiles(folder, kCopyPartPattern);
  removeLoneNotes(folder);

  // The note comes first and the copy goes first, so a copy never stands without its note.
  auto note = std::make_unique<TempFile>(folder, notePattern(target), 0600);
  writeAllBytes(note->fd(), target);
  if (::fsync(note->fd()) != 0) fail(errno);
  const std::string notePath = note->keepUnderFreshName();
  try {
    copy_ = copyOfNote(notePath);
    TempFile copy(folder, kCopyPartPattern, 0600);
    writeAllBytes(copy.fd(), bytes);
    if (::fsync(copy.fd()) != 0) fail(errno);
    copy.moveTo(copy_);
    syncFolder(folder);
  } catch (...) {
    ::unlink(notePath.c_str());
    throw;
  }
  note_ = std::move(note);
}

InPlaceCopy::~InPlaceCopy() = default;

void InPlaceCopy::discard() { discardInPlaceCopy({"", copy_}); }

std::vector<LeftoverInPlaceCopy> findLeftoverInPlaceCopies() {
  struct Found {
    LeftoverInPlaceCopy leftover;
    timespec time;
  };
  std::vector<Found> found;
  const std::string folder = inPlaceCopyFolder();
  forEachFreeNote(folder, LOCK_SH, true, [&](int, const std::string& name, int note, const struct stat& copyInfo) {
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
