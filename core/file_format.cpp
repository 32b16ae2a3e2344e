// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_format.h"

// Maps the encoding and line-end values to the fixed labels shown to the user; the byte order mark
// alters the label of UTF-8 only.
std::u16string encodingName(Encoding encoding, bool byteOrderMark) {
  switch (encoding) {
    case Encoding::ShiftJis: return u"日本語 (Shift_JIS)";
    case Encoding::EucJp: return u"EUC-JP";
    case Encoding::Utf8: return byteOrderMark ? u"UTF-8 (BOM 付き)" : u"UTF-8";
    case Encoding::Utf16Le: return u"UTF-16 LE";
    case Encoding::Utf16Be: return u"UTF-16 BE";
    case Encoding::Iso2022Jp: return u"ISO-2022-JP";
  }
  // Reached only by a value that is none of the enumerators, which gets an empty name.
  return {};
}

std::u16string lineEndName(LineEnd lineEnd) {
  switch (lineEnd) {
    case LineEnd::CrLf: return u"CR LF";
    case LineEnd::Lf: return u"LF";
    case LineEnd::Cr: return u"CR";
    case LineEnd::Mixed: return u"混在";
  }
  return {};
}
