// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_encoding.h"

#include <cstdio>

#include "core/iso_2022_jp.h"
#include "core/raw_byte.h"
#include "core/utf.h"

namespace {
// Turns document text into the bytes of one chosen encoding and back, leaving the character sets
// to their own converters. Decoding is a single dispatch. Encoding walks the text by code point,
// tries to write each one and looks at the Fit that comes back; an unfit character then stays as
// converted, gives way to "?", or is cut out again and spelled as a character reference.
// ISO-2022-JP goes through a writer that holds state between characters, the others through
// append. For those others, append and fitOf sort raw bytes and surrogates by the same rules, so
// the two must change together.
bool isUtf16(Encoding e) { return e == Encoding::Utf16Le || e == Encoding::Utf16Be; }

// Appends c in the encoding; raw bytes as themselves where the encoding is one of bytes.
Fit append(std::string& out, char32_t c, Encoding encoding) {
  // The range test comes first because the cast drops the upper bits: U+1DC80 would be looked up
  // as unit 0xDC80.
  const bool raw = c <= 0xFFFF && isRawByteUnit(static_cast<char16_t>(c));
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  switch (encoding) {
    case Encoding::ShiftJis:
    case Encoding::EucJp:
      if (raw) {
        out += rawByteOf(static_cast<char16_t>(c));
        return Fit::Exact;
      }
      return encoding == Encoding::ShiftJis ? appendCp932(out, c) : appendEucJp(out, c);
    case Encoding::Utf8:
      if (raw)
        out += rawByteOf(static_cast<char16_t>(c));
      else if (surrogate)
        return Fit::Missing;
      else
        appendUtf8(out, c);
      return Fit::Exact;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
      // A single byte would put every unit behind it out of step.
      if (surrogate) return Fit::Missing;
      std::u16string units;
      appendUtf16(units, c);
      for (const char16_t unit : units) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        // U+3042 goes out as 30 42 in big-endian and as 42 30 in little-endian order.
        out += encoding == Encoding::Utf16Be ? high : low;
        out += encoding == Encoding::Utf16Be ? low : high;
      }
      return Fit::Exact;
    }
    case Encoding::Iso2022Jp: break;  // written by its writer, which knows the set it is in
  }
  return Fit::Missing;
}
}  // namespace

std::u16string decodeText(std::string_view bytes, Encoding encoding) {
  switch (encoding) {
    case Encoding::ShiftJis: return decodeCp932(bytes);
    case Encoding::EucJp: return decodeEucJp(bytes);
    case Encoding::Utf8: return decodeUtf8Keeping(bytes);
    case Encoding::Utf16Le: return decodeUtf16(bytes, false);
    case Encoding::Utf16Be: return decodeUtf16(bytes, true);
    case Encoding::Iso2022Jp: return decodeIso2022JpKeeping(bytes);
  }
  return {};
}

Fit fitOf(char32_t c, Encoding encoding) {
  const bool raw = c <= 0xFFFF && isRawByteUnit(static_cast<char16_t>(c));
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  switch (encoding) {
    case Encoding::ShiftJis: return raw ? Fit::Exact : cp932Fit(c);
    case Encoding::EucJp: return raw ? Fit::Exact : eucJpFit(c);
    case Encoding::Utf8: return surrogate && !raw ? Fit::Missing : Fit::Exact;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: return surrogate ? Fit::Missing : Fit::Exact;
    case Encoding::Iso2022Jp: return iso2022JpFit(c);
  }
  return Fit::Missing;
}

std::string encodeText(std::u16string_view text, Encoding encoding, Unfit unfit) {
  std::string out;
  // A starting size only: references and three-byte characters can outgrow it, and the string then
  // reallocates.
  out.reserve(isUtf16(encoding) ? text.size() * 2 : text.size() + text.size() / 2);
  Iso2022JpWriter jis(out);
  const bool stateful = encoding == Encoding::Iso2022Jp;
  const auto put = [&](char32_t c) { return stateful ? jis.append(c) : append(out, c, encoding); };
  size_t i = 0;
  while (i < text.size()) {
    const char32_t c = nextCodePoint(text, i);
    const size_t before = out.size();
    // Taken before put, since cutTo needs the length and the writer's set from before the attempt.
    const bool inJisBefore = jis.inJis();
    const Fit fit = put(c);
    if (fit != Fit::Changed && fit != Fit::Missing) continue;
    if (unfit == Unfit::Replace) {
      if (fit == Fit::Missing) put(U'?');
      continue;
    }
    jis.cutTo(before, inJisBefore);
    // A raw byte has no character to refer to.
    const char32_t shown = c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c;
    char reference[16];
    // The longest result, "&#x10FFFF;", is ten characters and fits with its terminator.
    std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(shown));
    for (const char* p = reference; *p; ++p) put(static_cast<unsigned char>(*p));
  }
  if (stateful) jis.finish();
  return out;
}

// encodeText does not write the mark and decodeText does not strip it, so both are left to the
// caller.
std::string_view byteOrderMark(Encoding encoding) {
  switch (encoding) {
    case Encoding::Utf8: return "\xEF\xBB\xBF";
    case Encoding::Utf16Le: return "\xFF\xFE";
    case Encoding::Utf16Be: return "\xFE\xFF";
    default: return "";
  }
}
