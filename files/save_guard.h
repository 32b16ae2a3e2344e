// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/code_page.h"
#include "core/file_format.h"

// A character that the target encoding cannot hold, or holds only as another character.
struct UnfitCharacter {
  char32_t character = 0;  // a raw byte unit counts as its own code point
  int32_t line = 0;        // from 1
  Fit fit = Fit::Missing;  // Changed or Missing
  std::string becomes;     // the bytes written for a Changed one
};

struct UnfitReport {
  std::vector<UnfitCharacter> first;  // the first few, in the order of the text
  size_t count = 0;                   // all of them
};

// The characters of text that the encoding cannot hold as themselves; canonical twins are fine.
UnfitReport findUnfitCharacters(std::u16string_view text, Encoding encoding, size_t shown = 5);

// The message of the save guard for the report.
std::u16string unfitMessage(const UnfitReport& report, Encoding encoding);

// Before the active document is written in format: asks what to do with what the encoding cannot hold
// (character references, UTF-8 instead, or cancel) and whether to correct a charset declaration that
// names another encoding; a corrected declaration goes into the text box as well. Returns false when
// nothing may be written; format is the one to write in.
bool confirmSave(App& app, EditBuffer& text, FileFormat& format);
