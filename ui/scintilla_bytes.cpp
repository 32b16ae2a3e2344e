#include "ui/scintilla_bytes.h"

#include "core/raw_byte.h"
#include "core/utf.h"

namespace {
// The length of the run of characters at the start of text that are beyond ASCII, in the BMP and no
// surrogates: each is one unit and two or three bytes.
size_t bmpRun(std::u16string_view text) {
  size_t n = 0;
  while (n < text.size() && text[n] >= 0x80 && !isSurrogate(text[n])) ++n;
  return n;
}

// Such a run written at once: most of a Japanese page.
void appendBmpRun(std::string& out, std::u16string_view run) {
  const size_t at = out.size();
  out.resize(at + 3 * run.size());
  char* p = out.data() + at;
  for (const char16_t c : run) {
    if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | c >> 6);
    } else {
      *p++ = static_cast<char>(0xE0 | c >> 12);
      *p++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    }
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  out.resize(static_cast<size_t>(p - out.data()));
}
}  // namespace

ScintillaBytes toScintillaBytes(std::initializer_list<std::u16string_view> parts) {
  ScintillaBytes out;
  size_t units = 0;
  for (const std::u16string_view text : parts) units += text.size();
  out.bytes.reserve(units * 3);
  std::vector<size_t> rawLeads;
  const auto put = [&](char32_t c) {
    if (c <= 0xFFFF && isRawByteUnit(static_cast<char16_t>(c))) {
      const auto b = static_cast<unsigned char>(rawByteOf(static_cast<char16_t>(c)));
      if (b >= 0xC2 && b <= 0xF4) rawLeads.push_back(out.bytes.size());
      out.bytes += static_cast<char>(b);
    } else {
      appendUtf8(out.bytes, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    }
  };
  // A high surrogate that ends a part pairs with a low one that starts the next, as in the whole text.
  char16_t high = 0;
  for (const std::u16string_view text : parts) {
    size_t i = 0;
    if (high != 0 && !text.empty()) {
      const bool paired = text[0] >= 0xDC00 && text[0] <= 0xDFFF;
      put(paired ? 0x10000 + ((high - 0xD800) << 10) + (text[0] - 0xDC00) : high);
      i = paired ? 1 : 0;
      high = 0;
    }
    while (i < text.size()) {
      if (const size_t ascii = asciiPrefix(text.substr(i))) {
        appendAscii(out.bytes, text.substr(i, ascii));
        i += ascii;
        continue;
      }
      if (const size_t run = bmpRun(text.substr(i))) {
        appendBmpRun(out.bytes, text.substr(i, run));
        i += run;
        continue;
      }
      if (i + 1 == text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF) {
        high = text[i++];
        continue;
      }
      put(nextCodePoint(text, i));
    }
  }
  if (high != 0) put(high);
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
