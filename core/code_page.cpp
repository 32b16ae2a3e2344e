#include "core/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {
constexpr char16_t kRawByteBase = 0xF700;

// One conversion direction of iconv, closed when it goes.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: code page 932 is not available");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can; returns false at a sequence it cannot convert, with in pointing at it.
  bool run(char*& in, size_t& inLeft, std::string& out) {
    char buffer[4096];
    while (inLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      const size_t result = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<size_t>(outPtr - buffer));
      if (result == static_cast<size_t>(-1) && errno != E2BIG) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return false;
      }
    }
    return true;
  }

 private:
  iconv_t cd_;
};

void appendUtf16Le(std::u16string& out, const std::string& bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
}

// Decodes a run of bytes, each sequence iconv refuses as a raw byte.
void decodeRun(Converter& converter, std::string run, std::u16string& text) {
  char* in = run.data();
  size_t inLeft = run.size();
  std::string converted;
  while (!converter.run(in, inLeft, converted)) {
    appendUtf16Le(text, converted);
    converted.clear();
    text += static_cast<char16_t>(kRawByteBase + static_cast<unsigned char>(*in));
    ++in;
    --inLeft;
  }
  appendUtf16Le(text, converted);
}

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Rows where the code page holds one character twice (NEC and IBM extensions): a character read from
// them may be written back under its other code.
bool hasDuplicates(unsigned char lead) { return lead == 0x87 || lead == 0xED || lead == 0xEE || lead == 0xFA; }
}  // namespace

std::u16string decodeCp932(const std::string& bytes) {
  Converter converter("UTF-16LE", "CP932");
  std::u16string text;
  text.reserve(bytes.size());
  size_t runStart = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (!isLeadByte(lead) || i + 1 == bytes.size()) {
      ++i;
      continue;
    }
    if (!hasDuplicates(lead)) {
      i += 2;
      continue;
    }
    decodeRun(converter, bytes.substr(runStart, i - runStart), text);
    const std::string pair = bytes.substr(i, 2);
    std::u16string one;
    decodeRun(converter, pair, one);
    if (one.size() == 1 && encodeCp932(one) == pair) {
      text += one;
      i += 2;
    } else {
      text += static_cast<char16_t>(kRawByteBase + lead);
      i += 1;
    }
    runStart = i;
  }
  decodeRun(converter, bytes.substr(runStart), text);
  return text;
}

std::string encodeCp932(const std::u16string& text) {
  Converter converter("CP932", "UTF-16LE");
  std::string result;
  result.reserve(text.size() * 2);
  std::string units;
  size_t i = 0;
  // Runs of ordinary characters go through iconv in one call; raw bytes and unencodable characters
  // are handled one at a time.
  while (i < text.size()) {
    size_t end = i;
    while (end < text.size() && (text[end] < kRawByteBase || text[end] > kRawByteBase + 0xFF)) ++end;
    units.clear();
    for (size_t k = i; k < end; ++k) {
      units += static_cast<char>(text[k] & 0xFF);
      units += static_cast<char>(text[k] >> 8);
    }
    char* in = units.data();
    size_t inLeft = units.size();
    while (!converter.run(in, inLeft, result)) {
      // Skip one character: a surrogate pair counts as one.
      const size_t unit = static_cast<size_t>(in - units.data()) / 2;
      const char16_t c = text[i + unit];
      const size_t width = (c >= 0xD800 && c <= 0xDBFF && inLeft >= 4) ? 4 : 2;
      result += '?';
      in += width;
      inLeft -= std::min(width, inLeft);
    }
    if (end < text.size()) result += static_cast<char>(text[end] - kRawByteBase);
    i = end + 1;
  }
  return result;
}
