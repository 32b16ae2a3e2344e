#include "core/document_path.h"

#include "core/pad_window.h"
#include "core/utf.h"

// A document's title is its file's absolute path once it has one, else "無題_" and its number.
std::optional<std::filesystem::path> documentFile(const PadWindow& pad) {
  const std::u16string title = pad.Caption();
  if (title.empty() || title.front() != u'/') return std::nullopt;
  return std::filesystem::path(toUtf8(title));
}
