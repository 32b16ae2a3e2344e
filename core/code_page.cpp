#include "core/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <vector>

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

  // The whole of bytes converted, or nullopt when any of it cannot be.
  bool all(std::string bytes, std::string& out) {
    char* in = bytes.data();
    size_t inLeft = bytes.size();
    out.clear();
    return run(in, inLeft, out);
  }

 private:
  iconv_t cd_;
};

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// What each byte and each lead-trail pair decodes to. A sequence counts only when it is one character
// that encodes back to exactly that sequence; the code page holds some characters twice (NEC and IBM
// extensions), and those read from their second code are kept as raw bytes.
class DecodeTable {
 public:
  static constexpr int32_t kInvalid = -1;
  // A valid pair whose character would be written back under its other code.
  static constexpr int32_t kDuplicate = -2;

  DecodeTable() : single_(256, kInvalid), pair_(256 * 256, kInvalid) {
    Converter decoder("UTF-16LE", "CP932");
    Converter encoder("CP932", "UTF-16LE");
    std::string units;
    std::string back;
    const auto decodeOne = [&](const std::string& bytes) -> int32_t {
      if (!decoder.all(bytes, units) || units.size() != 2) return kInvalid;
      const auto c = static_cast<char16_t>(static_cast<unsigned char>(units[0]) |
                                           (static_cast<unsigned char>(units[1]) << 8));
      if (c >= kRawByteBase && c <= kRawByteBase + 0xFF) return kInvalid;
      if (!encoder.all(units, back) || back != bytes) return kDuplicate;
      return c;
    };
    for (int b = 0; b < 256; ++b) {
      if (isLeadByte(static_cast<unsigned char>(b))) continue;
      const int32_t c = decodeOne(std::string(1, static_cast<char>(b)));
      single_[b] = c == kDuplicate ? kInvalid : c;
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!isLeadByte(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        pair_[lead * 256 + trail] = decodeOne({static_cast<char>(lead), static_cast<char>(trail)});
      }
    }
  }

  int32_t single(unsigned char b) const { return single_[b]; }
  int32_t pair(unsigned char lead, unsigned char trail) const { return pair_[lead * 256 + trail]; }

 private:
  std::vector<int32_t> single_;
  std::vector<int32_t> pair_;
};

const DecodeTable& decodeTable() {
  static const DecodeTable table;
  return table;
}

char16_t rawByte(unsigned char b) { return static_cast<char16_t>(kRawByteBase + b); }
}  // namespace

std::u16string decodeCp932(const std::string& bytes) {
  const DecodeTable& table = decodeTable();
  std::u16string text;
  text.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (isLeadByte(b) && i + 1 < bytes.size()) {
      const auto trail = static_cast<unsigned char>(bytes[i + 1]);
      const int32_t c = table.pair(b, trail);
      if (c >= 0) {
        text += static_cast<char16_t>(c);
        i += 2;
        continue;
      }
      if (c == DecodeTable::kDuplicate) {
        // Both bytes stay raw, so the trail byte cannot start a character of its own.
        text += rawByte(b);
        text += rawByte(trail);
        i += 2;
        continue;
      }
    }
    const int32_t c = isLeadByte(b) ? DecodeTable::kInvalid : table.single(b);
    text += c >= 0 ? static_cast<char16_t>(c) : rawByte(b);
    ++i;
  }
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
      // Skip one character: a surrogate pair counts as one, a lone surrogate as one too.
      const size_t unit = static_cast<size_t>(in - units.data()) / 2;
      const char16_t c = text[i + unit];
      const bool pair = c >= 0xD800 && c <= 0xDBFF && i + unit + 1 < end && text[i + unit + 1] >= 0xDC00 &&
                        text[i + unit + 1] <= 0xDFFF;
      const size_t width = pair ? 4 : 2;
      result += '?';
      in += width;
      inLeft -= std::min(width, inLeft);
    }
    if (end < text.size()) result += static_cast<char>(text[end] - kRawByteBase);
    i = end + 1;
  }
  return result;
}
