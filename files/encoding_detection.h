// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "core/file_format.h"

// The encoding of a file's bytes, in this order: a byte-order mark (UTF-8, UTF-16 in either order);
// ISO-2022-JP's escapes, where the bytes are written back the same; valid UTF-8 with bytes beyond ASCII; the page's
// charset declaration; code page 932 or EUC-JP, by which one reads as Japanese text; code page 932. A cut last
// character does not count against a text. The line end is left at its default. Where the text had to be read to choose
// (both Japanese encodings, or ISO-2022-JP), the text in the chosen one goes to decoded, if given, and stays untouched
// otherwise.
FileFormat detectEncoding(std::string_view bytes, std::u16string* decoded = nullptr);

// The line ends that a text holds; CR LF, the kind Enter inserts, when it has none.
LineEnd lineEndOf(std::u16string_view text);
