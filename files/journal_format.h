// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/file_format.h"

// What the crash journal keeps of one changed document, enough to open it again as it was.
struct Journal {
  std::u16string title;   // as the window showed it
  std::u16string path;    // the file a save writes; empty for an untitled document
  std::u16string text;    // every UTF-16 code unit as the buffer held it, raw-byte and NUL units included
  FileFormat format;      // how its file is to be written
  int32_t caret = 0;      // in UTF-16 code units
  int64_t savedAtMs = 0;  // when the journal was made, milliseconds since 1970 (UTC)
};

enum class JournalProblem { None, NotAJournal, NewerVersion, Damaged };

struct JournalReading {
  std::optional<Journal> journal;  // set only when the whole file checked out
  JournalProblem problem = JournalProblem::None;
  // Of a NewerVersion journal whose checksum holds and whose fields begin as this version's do: its title
  // and time, to show the user what is kept for the newer version.
  std::u16string newerTitle;
  int64_t newerSavedAtMs = 0;
};

// The bytes of a journal file: a marker, the format version, the fields and a CRC-32 of all before it.
// Encodings and line ends are stored by name, so a reordered enum cannot misread an older journal.
std::string encodeJournal(const Journal& journal);
// Never a part of a journal: the whole one, or the reason there is none.
JournalReading decodeJournal(const std::string& bytes);
