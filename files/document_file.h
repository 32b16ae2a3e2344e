#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Document files: the text in code page 932, no header, no byte-order mark. Failures throw Failure
// with a description for the user.

// Larger files are refused when opened; saving writes any length.
inline constexpr uintmax_t kMaxOpenBytes = 65000;

// The decoded text of the file, or nullopt when it holds more than kMaxOpenBytes bytes.
std::optional<std::u16string> readDocumentFile(const std::u16string& path);

// Replaces the file with text as a whole: a temporary file in the same folder is written, flushed to
// disk and renamed over the target, which keeps its permissions. On failure the old file is untouched.
void writeDocumentFile(const std::u16string& path, const std::u16string& text);
