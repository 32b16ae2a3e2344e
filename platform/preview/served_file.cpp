// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/preview/served_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMimeDatabase>

#include "files/unique_fd.h"

namespace {
// Reads regular files of up to 512 MiB whole into memory and tells media types by file name.
constexpr off_t kLargestServed = off_t{512} << 20;
}  // namespace

std::optional<std::string> readServedFile(const std::filesystem::path& file) {
  // Non-blocking, so a named pipe cannot hold a thread of the server.
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  // The checks use the opened descriptor, not the path, so the file checked is the file read.
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestServed)
    return std::nullopt;
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) return std::nullopt;
    // The file shrank since fstat; resize below drops the unread rest.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::string mediaTypeOf(const std::filesystem::path& file) {
  // Built once and shared by later calls. MatchExtension goes by the name alone and does not open
  // the file.
  static const QMimeDatabase database;
  return database.mimeTypeForFile(QString::fromStdString(file.string()), QMimeDatabase::MatchExtension)
      .name()
      .toStdString();
}
