// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/document_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/text_encoding.h"
#include "core/utf.h"
#include "files/encoding_detection.h"
#include "files/file_failure.h"
#include "files/safe_write.h"
#include "files/unique_fd.h"

// Turns the bytes of a file into text with its format and back, and reads and writes the file
// itself. Reading goes from readDocumentBytes to decodeDocument, which keeps the text that
// detection has already decoded or else leaves the work to decodeDocumentAs. Either way the line
// end is taken from the decoded text. Writing encodes the whole text before writeFileSafely is
// called. A file over the limit comes back as nullopt, while failed system calls and wrong kinds
// of file throw.
DocumentText decodeDocument(std::string_view bytes) {
  DocumentText document;
  // A Japanese text read to choose its encoding is not read again; neither encoding has a byte-order mark.
  const FileFormat found = detectEncoding(bytes, &document.text);
  if (document.text.empty()) return decodeDocumentAs(bytes, found.encoding, found.byteOrderMark);
  document.format.encoding = found.encoding;
  document.format.lineEnd = lineEndOf(document.text);
  return document;
}

DocumentText decodeDocumentAs(std::string_view bytes, Encoding encoding, bool byteOrderMark) {
  DocumentText document;
  document.format.encoding = encoding;
  const std::string_view mark = ::byteOrderMark(encoding);
  // Any bytes start with an empty mark, so the first test keeps an encoding without a mark from
  // counting as marked.
  const bool marked = !mark.empty() && bytes.starts_with(mark);
  if (marked) bytes.remove_prefix(mark.size());
  // A request for a mark is dropped when the encoding has none.
  document.format.byteOrderMark = marked || (byteOrderMark && !mark.empty());
  document.text = decodeText(bytes, encoding);
  document.format.lineEnd = lineEndOf(document.text);
  return document;
}

std::string encodeDocument(std::u16string_view text, const FileFormat& format) {
  std::string bytes = format.byteOrderMark ? std::string(byteOrderMark(format.encoding)) : std::string();
  bytes += encodeText(text, format.encoding, Unfit::CharacterReference);
  return bytes;
}

std::optional<DocumentText> readDocumentFile(const std::u16string& path, uintmax_t maxBytes) {
  std::optional<std::string> bytes = readDocumentBytes(path, maxBytes);
  if (!bytes) return std::nullopt;
  return decodeDocument(*bytes);
}

std::optional<std::string> readDocumentBytes(const std::u16string& path, uintmax_t maxBytes) {
  const std::string name = toUtf8(path);
  // Non-blocking, so a named pipe given as the path cannot hang the program.
  const auto failed = [&](int error) {
    return fileFailure(error, FileAccess::Read).about(pathProblem(name, reasonOfError(error)));
  };
  UniqueFd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) throw failed(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw failed(errno);
  // The check is made on the open descriptor, so it concerns the same file that is read below.
  if (!S_ISREG(info.st_mode)) {
    throw fileFailure(S_ISDIR(info.st_mode) ? EISDIR : EACCES, FileAccess::Read)
        .about(pathProblem(name, reasonOfKind(info.st_mode)));
  }
  const auto size = static_cast<uintmax_t>(info.st_size);
  const bool limited = maxBytes != 0;
  // Refuses by size before a buffer is allocated; a file of exactly maxBytes passes.
  if (limited && size > maxBytes) return std::nullopt;

  // Read one byte past the limit so a file that grew since fstat is refused too; without a limit, one past
  // the size, and the buffer grows while the file does.
  std::string bytes((limited ? maxBytes : size) + 1, '\0');
  size_t got = 0;
  // With a limit of 100 the buffer holds 101 bytes: a file of 100 stops at got = 100, and a longer
  // one reaches 101 and is refused below. Without a limit, a file of 10 gets 11 bytes, which
  // double to 22 if they fill up.
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is simply tried again.
      if (errno == EINTR) continue;
      throw failed(errno);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    if (!limited && got == bytes.size()) bytes.resize(bytes.size() * 2);
  }
  if (limited && got > maxBytes) return std::nullopt;
  // Cuts off the zero bytes that the read did not fill.
  bytes.resize(got);
  return bytes;
}

void writeDocumentFile(const std::u16string& path, const std::u16string& text, const FileFormat& format,
                       const std::function<bool()>& writeWithoutCopy) {
  writeFileSafely(toUtf8(path), encodeDocument(text, format), writeWithoutCopy);
}
