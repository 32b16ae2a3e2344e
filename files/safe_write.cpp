// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "core/utf.h"
#include "files/file_failure.h"
#include "files/inplace_copy.h"
#include "files/temp_file.h"
#include "files/unique_fd.h"

namespace {
constexpr int kMaxLinkHops = 40;
// ".name" + this: the temporary files of a page's saves, so the next save can tell its own leftovers.
constexpr char kTempEnd[] = ".pelodek-XXXXXX";
constexpr size_t kMaxFileNameBytes = 255;
constexpr char16_t kCopyKept[] = u"保存しようとした内容の写し：";

[[noreturn]] void fail(int error) { throw std::system_error(error, std::generic_category()); }

struct Target {
  std::string path;
  std::string folder;
  std::string tempPattern;
};

// Follows links from path to the file they name, which need not exist yet (a dangling link).
std::filesystem::path followLinks(const std::string& path) {
  std::filesystem::path current(path);
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
    if (ec) fail(ec.value());
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  fail(ELOOP);
}

Target targetOf(const std::string& path) {
  const std::filesystem::path file = followLinks(path);
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::string name = file.filename().string();
  if (name.size() + 1 + (sizeof kTempEnd - 1) > kMaxFileNameBytes) {
    name.resize(kMaxFileNameBytes - 1 - (sizeof kTempEnd - 1));
  }
  std::string pattern(1, '.');
  pattern += name;
  pattern += kTempEnd;
  return {file.string(), folder.string(), pattern};
}

// A new file's permissions: what the process's umask leaves of rw-rw-rw-.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void syncOrFail(int fd) {
  if (::fsync(fd) != 0) fail(errno);
}

// Errors that say the folder will not let us put a new file in the old one's place.
bool folderRefuses(int error) { return error == EACCES || error == EPERM || error == EBUSY; }

void createFile(const Target& target, const std::string& bytes) {
  TempFile temp(target.folder, target.tempPattern, 0600);
  if (::fchmod(temp.fd(), newFileMode()) != 0) fail(errno);
  writeAllBytes(temp.fd(), bytes);
  syncOrFail(temp.fd());
  temp.moveTo(target.path);
  syncFolder(target.folder);
}

// The atomic replace: a new file with the old one's owner, group and mode is renamed over it. False
// when the folder takes no new file or the owner or group cannot be kept: the file is then written in
// place instead.
bool replaceFile(const Target& target, const std::string& bytes, const struct stat& old) {
  std::unique_ptr<TempFile> temp;
  try {
    temp = std::make_unique<TempFile>(target.folder, target.tempPattern, 0600);
  } catch (const std::system_error& e) {
    if (folderRefuses(e.code().value())) return false;
    throw;
  }
  struct stat made {};
  if (::fstat(temp->fd(), &made) != 0) fail(errno);
  if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
    if (::fchown(temp->fd(), old.st_uid, old.st_gid) != 0) return false;
  }
  // After the owner: a change of owner clears the set-id bits.
  if (::fchmod(temp->fd(), old.st_mode & 07777) != 0) fail(errno);
  writeAllBytes(temp->fd(), bytes);
  syncOrFail(temp->fd());
  try {
    temp->moveTo(target.path);
  } catch (const std::system_error& e) {
    if (folderRefuses(e.code().value())) return false;
    throw;
  }
  syncFolder(target.folder);
  return true;
}

void writeAt(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<size_t>(n);
  }
}

void putContent(int fd, const std::string& bytes) {
  writeAt(fd, bytes);
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) fail(errno);
  syncOrFail(fd);
}

// The old bytes, to put back if the write fails half-way; nullopt where the file cannot be read.
std::optional<std::string> readOld(int fd, const struct stat& info) {
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += static_cast<size_t>(n);
  }
  return bytes;
}

bool putBack(int fd, const std::string& old) {
  try {
    putContent(fd, old);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

// The copy of the new bytes, or none where no place takes one and the user said to write without it.
std::unique_ptr<InPlaceCopy> copyFirst(const Target& target, const std::string& bytes, const WithoutCopy& withoutCopy) {
  try {
    return std::make_unique<InPlaceCopy>(target.path, bytes);
  } catch (const std::system_error&) {
    if (!withoutCopy || !withoutCopy()) throw Failure(Failure::kCancelError, u"");
    return nullptr;
  }
}

// Writing over the file itself keeps its owner, group, links and everything else about it; its new
// bytes are kept on disk elsewhere first, so that a crash half-way loses nothing.
void writeInPlace(const Target& target, const std::string& bytes, const WithoutCopy& withoutCopy) {
  UniqueFd fd(::open(target.path.c_str(), O_RDWR | O_CLOEXEC));
  const bool readable = static_cast<bool>(fd);
  if (!readable) fd = UniqueFd(::open(target.path.c_str(), O_WRONLY | O_CLOEXEC));
  if (!fd) fail(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail(errno);
  if (!S_ISREG(info.st_mode)) fail(EACCES);
  const std::optional<std::string> old = readable ? readOld(fd.get(), info) : std::nullopt;

  // The space is taken before a byte changes, so a full disk leaves the file as it was.
  if (static_cast<off_t>(bytes.size()) > info.st_size &&
      ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    fail(errno);
  }
  const std::unique_ptr<InPlaceCopy> copy = copyFirst(target, bytes, withoutCopy);
  try {
    putContent(fd.get(), bytes);
  } catch (const std::system_error& e) {
    // Where the old bytes go back whole, the copy is not needed; else it stays for the next start, and
    // where the next start will not find it, the user is told where it is.
    if (old && putBack(fd.get(), *old)) {
      if (copy) copy->discard();
    } else if (copy && !copy->offeredAtNextStart()) {
      throw fileFailure(e.code().value(), FileAccess::Write).about(kCopyKept + fromUtf8(copy->path()));
    }
    throw;
  }
  if (copy) copy->discard();
}

void writeTo(const std::string& path, const std::string& bytes, const WithoutCopy& withoutCopy) {
  if (path.empty()) fail(ENOENT);
  const Target target = targetOf(path);
  removeLeftoverTempFiles(target.folder, target.tempPattern);

  struct stat old {};
  if (::stat(target.path.c_str(), &old) != 0) {
    if (errno != ENOENT) fail(errno);
    createFile(target, bytes);
    return;
  }
  if (S_ISDIR(old.st_mode)) fail(EISDIR);
  if (!S_ISREG(old.st_mode)) fail(EACCES);
  // A read-only file stays as it is, though its folder would let us replace it.
  if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) fail(errno);
  // Every name of a linked file must see the new bytes.
  if (old.st_nlink > 1 || !replaceFile(target, bytes, old)) writeInPlace(target, bytes, withoutCopy);
}
}  // namespace

void writeFileSafely(const std::string& path, const std::string& bytes, const WithoutCopy& withoutCopy) {
  try {
    writeTo(path, bytes, withoutCopy);
  } catch (const std::system_error& e) {
    throw fileFailure(e.code().value(), FileAccess::Write);
  }
}
