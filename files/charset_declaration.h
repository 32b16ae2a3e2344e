// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_format.h"

// A page's charset declaration: <meta charset="..."> or <meta http-equiv="Content-Type"
// content="text/html; charset=...">. Only the first 1,024 bytes count, and nothing inside a comment
// or a script.
inline constexpr size_t kDeclarationWindow = 1024;

struct CharsetDeclaration {
  size_t offset = 0;  // where the label stands, in the units searched
  size_t length = 0;
  std::optional<Encoding> encoding;  // none for a label of an encoding the program does not write
};

// The first declaration in the first kDeclarationWindow units of a file's bytes or of a text.
std::optional<CharsetDeclaration> findCharsetDeclaration(std::string_view bytes);
std::optional<CharsetDeclaration> findCharsetDeclaration(std::u16string_view text);

// The encoding a label names (the WHATWG labels of Shift_JIS, EUC-JP, ISO-2022-JP and UTF-8, any case, surrounding
// white space ignored).
std::optional<Encoding> encodingOfLabel(std::u16string_view label);

// The label the program writes into a declaration for the encoding.
std::u16string labelOf(Encoding encoding);
