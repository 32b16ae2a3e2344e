// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/code_page.h"

// ISO-2022-JP as mail and old pages hold it: ASCII, and JIS X 0208 between ESC $ B and ESC ( B.

// The text of the bytes when they are ISO-2022-JP exactly as Iso2022JpWriter writes it, so that a file read
// in it is saved back byte for byte: 7-bit bytes, an ESC $ B before each run of JIS X 0208 pairs and an
// ESC ( B after it, each pair a character of its own. nullopt for anything else.
std::optional<std::u16string> decodeIso2022Jp(std::string_view bytes);
// The same, or for other bytes each byte as itself (a raw byte beyond ASCII), which write back unchanged.
std::u16string decodeIso2022JpKeeping(std::string_view bytes);

// Writes code points one at a time, switching sets only where the text changes between them.
class Iso2022JpWriter {
 public:
  explicit Iso2022JpWriter(std::string& out) : out_(out) {}
  // Appends c unless it is Missing: ASCII as itself, a character of JIS X 0208 as its pair, a raw byte as
  // that byte.
  Fit append(char32_t c);
  // Back to ASCII at the end, as the encoding requires.
  void finish();
  size_t size() const { return out_.size(); }
  // Drops what was written after size, as if it never had been.
  void cutTo(size_t size, bool inJis) {
    out_.resize(size);
    inJis_ = inJis;
  }
  bool inJis() const { return inJis_; }

 private:
  std::string& out_;
  bool inJis_ = false;
};

// How ISO-2022-JP holds the code point.
Fit iso2022JpFit(char32_t c);
