#include "files/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "files/file_failure.h"
#include "files/unique_fd.h"

namespace {
void writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileFailure(errno, FileAccess::Write);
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

void writeFileSafely(const std::string& path, const std::string& bytes) {
  if (path.empty()) throw fileFailure(ENOENT, FileAccess::Write);
  const std::string target = resolveTarget(path);

  mode_t mode = newFileMode();
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) throw fileFailure(EISDIR, FileAccess::Write);
    if (!S_ISREG(existing.st_mode)) throw fileFailure(EACCES, FileAccess::Write);
    // A read-only file stays as it is, though its folder would let us replace it.
    if (::access(target.c_str(), W_OK) != 0) throw fileFailure(errno, FileAccess::Write);
    mode = existing.st_mode & 07777;
  } else if (errno != ENOENT) {
    throw fileFailure(errno, FileAccess::Write);
  }

  const std::filesystem::path targetPath(target);
  std::filesystem::path folder = targetPath.parent_path();
  if (folder.empty()) folder = ".";
  std::string tempName(1, '.');
  tempName += targetPath.filename().string();
  tempName += ".XXXXXX";
  std::string temp = (folder / tempName).string();
  UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) throw fileFailure(errno, FileAccess::Write);
  try {
    writeAll(fd.get(), bytes);
    if (::fchmod(fd.get(), mode) != 0) throw fileFailure(errno, FileAccess::Write);
    if (::fsync(fd.get()) != 0) throw fileFailure(errno, FileAccess::Write);
    if (!fd.close()) throw fileFailure(errno, FileAccess::Write);
    if (::rename(temp.c_str(), target.c_str()) != 0) throw fileFailure(errno, FileAccess::Write);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // The rename itself reaches the disk with the folder.
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}
