// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/title_elision.h"

namespace {
constexpr char16_t kEllipsis[] = u"…";

bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The folder with all but kept of its characters taken from the middle: a third from its start and the rest
// from its end, where the folders nearest the file are; a surrogate pair is never split.
std::u16string shortened(std::u16string_view folder, size_t kept) {
  size_t head = kept / 3;
  size_t tailStart = folder.size() - (kept - head);
  if (head > 0 && isLowSurrogate(folder[head])) --head;
  if (tailStart < folder.size() && isLowSurrogate(folder[tailStart])) ++tailStart;
  return std::u16string(folder.substr(0, head)) + kEllipsis + std::u16string(folder.substr(tailStart));
}
}  // namespace

std::u16string elideKeepingFileName(std::u16string_view title, int width, const TextWidth& measure) {
  if (measure(title) <= width) return std::u16string(title);
  const size_t slash = title.find_last_of(u"/\\");
  if (slash == std::u16string_view::npos) return std::u16string(title);
  const std::u16string_view folder = title.substr(0, slash + 1);
  const std::u16string_view name = title.substr(slash + 1);
  // The most characters of the folder that still fit; fewer kept never draw wider.
  size_t low = 0;
  size_t high = folder.size() - 1;
  if (measure(shortened(folder, 0) + std::u16string(name)) > width) return kEllipsis + std::u16string(name);
  while (low < high) {
    const size_t middle = (low + high + 1) / 2;
    if (measure(shortened(folder, middle) + std::u16string(name)) <= width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return shortened(folder, low) + std::u16string(name);
}
