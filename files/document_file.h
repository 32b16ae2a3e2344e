// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_format.h"

// Document files: the text in the encoding found when the file was opened (code page 932 unless the
// bytes say otherwise), with a byte-order mark where it had one. Failures throw Failure with a
// description for the user.

struct DocumentText {
  std::u16string text;
  FileFormat format;
};

// The text of a file's bytes in the encoding they are found to be in, with the format to save it in.
DocumentText decodeDocument(std::string_view bytes);
// The same in an encoding the user chose; a byte-order mark of that encoding is taken off, and UTF-8
// keeps one if it had one or byteOrderMark asks for it.
DocumentText decodeDocumentAs(std::string_view bytes, Encoding encoding, bool byteOrderMark);
// The bytes of a file holding text in format; a character the encoding cannot hold as itself is written
// as a numeric character reference (the save guard has asked the user first).
std::string encodeDocument(std::u16string_view text, const FileFormat& format);

// What the user is told of a file over the open limit.
inline constexpr char16_t kTooLarge[] = u"ﾌｧｲﾙが大きすぎるため、開くことができません。";

// The bytes of the file, or nullopt when it holds more than maxBytes bytes (0: no limit). Saving writes
// any length.
std::optional<std::string> readDocumentBytes(const std::u16string& path, uintmax_t maxBytes);
// The decoded text of the file, or nullopt when it holds more than maxBytes bytes (0: no limit).
std::optional<DocumentText> readDocumentFile(const std::u16string& path, uintmax_t maxBytes);

// Writes the text in format as the file's whole content (see writeFileSafely). On failure the old file
// is untouched.
void writeDocumentFile(const std::u16string& path, const std::u16string& text, const FileFormat& format,
                       const std::function<bool()>& writeWithoutCopy = {});
