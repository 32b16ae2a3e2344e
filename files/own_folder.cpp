// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/own_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/failure.h"
#include "files/file_failure.h"

namespace {
// Walks a path from its root and makes each missing folder, then opens the last one and checks it.
// Owner and mode are read and changed through the open descriptor, not the path, so they concern
// the very folder that is returned.
constexpr char16_t kNotOwn[] = u"他のユーザーのﾌｫﾙﾀﾞです";

Failure refused(const std::filesystem::path& folder, const std::u16string& reason) {
  return Failure(pathProblem(folder.string(), reason));
}

// Why folder could not be opened as a folder: what stands there, else the error.
std::u16string whyNotOpened(const std::filesystem::path& folder, int error) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) return reasonOfKind(info.st_mode);
  return reasonOfError(error);
}
}  // namespace

UniqueFd openOwnFolder(const std::filesystem::path& folder, FolderAccess access) {
  const mode_t mode = access == FolderAccess::Private ? 0700 : 0777;
  std::filesystem::path at;
  for (const auto& part : folder) {
    at /= part;
    // EEXIST passes whatever stands there; a plain file is refused by the next mkdir or by the
    // final open.
    if (::mkdir(at.c_str(), mode) != 0 && errno != EEXIST) throw refused(at, whyNotOpened(at, errno));
  }
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) throw refused(folder, whyNotOpened(folder, errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw refused(folder, reasonOfError(errno));
  if (info.st_uid != ::geteuid()) throw refused(folder, kNotOwn);
  // Mode 0755 has 055 in common with 077 and becomes 0700; 0700 has nothing in common and is left
  // alone.
  if (access == FolderAccess::Private && (info.st_mode & 077) != 0 && ::fchmod(fd.get(), 0700) != 0) {
    throw refused(folder, reasonOfError(errno));
  }
  return fd;
}
