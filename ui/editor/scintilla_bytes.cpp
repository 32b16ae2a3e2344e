// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/scintilla_bytes.h"

#include "core/raw_byte.h"
#include "core/utf.h"

namespace {
// Writes the UTF-8 of c at p and steps p past it.
void putUtf8(char*& p, char32_t c) {
  if (c < 0x80) {
    *p++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *p++ = static_cast<char>(0xC0 | c >> 6);
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *p++ = static_cast<char>(0xE0 | c >> 12);
    *p++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | c >> 18);
    *p++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    *p++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t pairOf(char16_t high, char16_t low) { return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00); }
}  // namespace

ScintillaBytes toScintillaBytes(std::initializer_list<std::u16string_view> parts) {
  ScintillaBytes out;
  size_t units = 0;
  for (const std::u16string_view text : parts) units += text.size();
  // No unit takes more than three bytes (a pair takes four for two): written in place, cut at the end.
  out.bytes.resize(units * 3);
  char* const start = out.bytes.data();
  char* p = start;
  std::vector<size_t> rawLeads;
  // A surrogate that is half of no pair is a raw byte or U+FFFD.
  const auto putLone = [&](char16_t unit) {
    if (!isRawByteUnit(unit)) return putUtf8(p, 0xFFFD);
    const auto b = static_cast<unsigned char>(rawByteOf(unit));
    if (b >= 0xC2 && b <= 0xF4) rawLeads.push_back(static_cast<size_t>(p - start));
    *p++ = static_cast<char>(b);
  };
  // A high surrogate that ends a part pairs with a low one that starts the next, as in the whole text.
  char16_t high = 0;
  for (const std::u16string_view text : parts) {
    const char16_t* s = text.data();
    const char16_t* const end = s + text.size();
    if (high != 0 && s != end) {
      if (isLowSurrogate(*s))
        putUtf8(p, pairOf(high, *s++));
      else
        putLone(high);
      high = 0;
    }
    while (s != end) {
      const char16_t c = *s;
      if (c < 0x80) {
        // Most of a page is ASCII markup.
        while (end - s >= static_cast<std::ptrdiff_t>(kAsciiBlock) && isAsciiBlock(s)) {
          for (size_t k = 0; k < kAsciiBlock; ++k) p[k] = static_cast<char>(s[k]);
          p += kAsciiBlock;
          s += kAsciiBlock;
        }
        while (s != end && *s < 0x80) *p++ = static_cast<char>(*s++);
      } else if (!isSurrogate(c)) {
        putUtf8(p, c);
        ++s;
      } else if (isHighSurrogate(c) && s + 1 != end && isLowSurrogate(s[1])) {
        putUtf8(p, pairOf(c, s[1]));
        s += 2;
      } else if (isHighSurrogate(c) && s + 1 == end) {
        high = c;
        ++s;
      } else {
        putLone(c);
        ++s;
      }
    }
  }
  if (high != 0) putLone(high);
  out.bytes.resize(static_cast<size_t>(p - start));
  // A character the box reads starting at a raw lead can only be made of raw bytes: every character of
  // the text begins with a byte that continues nothing.
  for (const size_t at : rawLeads) {
    char32_t c = 0;
    if (utf8SequenceAt(out.bytes, at, c) == 0) continue;
    out.markers.emplace_back(at, static_cast<uint8_t>(out.bytes[at]));
    out.bytes[at] = static_cast<char>(kRawMarker);
  }
  return out;
}

std::u16string fromScintillaBytes(std::string_view bytes, long firstPosition,
                                  const std::function<int(long position)>& markerValue) {
  std::u16string text;
  text.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    if (const size_t ascii = asciiPrefix(bytes.substr(i))) {
      appendAscii(text, bytes.substr(i, ascii));
      i += ascii;
      continue;
    }
    const auto b = static_cast<unsigned char>(bytes[i]);
    char32_t c = 0;
    const int length = utf8SequenceAt(bytes, i, c);
    if (length > 0) {
      appendUtf16(text, c);
    } else {
      const int value = b == kRawMarker ? markerValue(firstPosition + static_cast<long>(i)) : -1;
      text += rawByteUnit(static_cast<uint8_t>(value >= 0 ? value : b));
    }
    i += static_cast<size_t>(length > 0 ? length : 1);
  }
  return text;
}
