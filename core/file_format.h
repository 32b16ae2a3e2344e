// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The encodings a document can be read and written in.
enum class Encoding { ShiftJis, Utf8, EucJp, Utf16Le, Utf16Be, Iso2022Jp };

// The line ends a document's file holds: the kind Enter inserts, and what the status bar shows.
enum class LineEnd { CrLf, Lf, Cr, Mixed };

// How a document's file is stored; found when it is opened and kept for every save.
struct FileFormat {
  Encoding encoding = Encoding::ShiftJis;
  bool byteOrderMark = false;
  LineEnd lineEnd = LineEnd::CrLf;

  bool operator==(const FileFormat&) const = default;
};

// The user's name of an encoding, as the status bar and the messages show it.
std::u16string encodingName(Encoding encoding, bool byteOrderMark);

// The name of a line-end style, as the status bar shows it.
std::u16string lineEndName(LineEnd lineEnd);
