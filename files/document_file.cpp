#include "files/document_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "core/code_page.h"
#include "core/failure.h"
#include "core/utf.h"

namespace {
enum class Access { Read, Write };

Failure fileFailure(int error, Access access) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return Failure(access == Access::Read ? u"ファイルが見つかりません。" : u"パスが見つかりません。");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return Failure(u"パス/ファイル アクセス エラーです。");
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
      return Failure(u"ファイル名が正しくありません。");
    case ENOSPC:
    case EDQUOT:
      return Failure(u"ディスクがいっぱいです。");
    case EMFILE:
    case ENFILE:
      return Failure(u"開いているファイルが多すぎます。");
    default:
      return Failure(u"デバイス I/O エラーです。");
  }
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
  // Closes now and reports whether the close succeeded (a delayed write error shows up here).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

void writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileFailure(errno, Access::Write);
    }
    done += static_cast<size_t>(n);
  }
}

// A new file's permissions: what the process's umask leaves of rw-rw-rw-.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Saving through a link writes the file it points to and leaves the link in place.
std::string resolveTarget(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : resolved.string();
}
}  // namespace

std::optional<std::u16string> readDocumentFile(const std::u16string& path) {
  const std::string name = toUtf8(path);
  // Non-blocking, so a named pipe given as the path cannot hang the program.
  Fd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) throw fileFailure(errno, Access::Read);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw fileFailure(errno, Access::Read);
  if (S_ISDIR(info.st_mode)) throw fileFailure(EISDIR, Access::Read);
  if (!S_ISREG(info.st_mode)) throw fileFailure(EACCES, Access::Read);
  if (static_cast<uintmax_t>(info.st_size) > kMaxOpenBytes) return std::nullopt;

  // Read one byte past the limit so a file that grew since fstat is refused too.
  std::string bytes(kMaxOpenBytes + 1, '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileFailure(errno, Access::Read);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > kMaxOpenBytes) return std::nullopt;
  bytes.resize(got);
  return decodeCp932(bytes);
}

void writeDocumentFile(const std::u16string& path, const std::u16string& text) {
  if (path.empty()) throw fileFailure(ENOENT, Access::Write);
  const std::string target = resolveTarget(toUtf8(path));
  const std::string bytes = encodeCp932(text);

  mode_t mode = newFileMode();
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) throw fileFailure(EISDIR, Access::Write);
    if (!S_ISREG(existing.st_mode)) throw fileFailure(EACCES, Access::Write);
    // A read-only file stays as it is, though its folder would let us replace it.
    if (::access(target.c_str(), W_OK) != 0) throw fileFailure(errno, Access::Write);
    mode = existing.st_mode & 07777;
  } else if (errno != ENOENT) {
    throw fileFailure(errno, Access::Write);
  }

  const std::filesystem::path targetPath(target);
  std::filesystem::path folder = targetPath.parent_path();
  if (folder.empty()) folder = ".";
  std::string tempName(1, '.');
  tempName += targetPath.filename().string();
  tempName += ".XXXXXX";
  std::string temp = (folder / tempName).string();
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) throw fileFailure(errno, Access::Write);
  try {
    writeAll(fd.get(), bytes);
    if (::fchmod(fd.get(), mode) != 0) throw fileFailure(errno, Access::Write);
    if (::fsync(fd.get()) != 0) throw fileFailure(errno, Access::Write);
    if (!fd.close()) throw fileFailure(errno, Access::Write);
    if (::rename(temp.c_str(), target.c_str()) != 0) throw fileFailure(errno, Access::Write);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // The rename itself reaches the disk with the folder.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}
