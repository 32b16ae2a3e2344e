// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/journal_format.h"

#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace {
// Readable with head(1), and no text file begins with it by chance.
constexpr char kMarker[] = "PELODEK-JOURNAL\n";
// sizeof counts the terminating NUL, which is not stored, so one is taken off: the marker is 16
// bytes on disk and the whole header 28.
constexpr size_t kMarkerSize = sizeof kMarker - 1;
constexpr uint32_t kVersion = 1;
// Marker, version, body length; the CRC follows the body.
constexpr size_t kHeaderSize = kMarkerSize + 4 + 8;
constexpr size_t kCrcSize = 4;

// Only this bit of the flags field is tested on reading, so other bits set in a version 1 journal
// are ignored.
constexpr uint32_t kByteOrderMarkFlag = 1;

// These spellings are stored on disk. Changing one makes journals already written decode as
// NewerVersion, and so does an enum value left out here, since nameOf then writes an empty name.
constexpr std::pair<Encoding, std::string_view> kEncodingNames[] = {
    {Encoding::ShiftJis, "Shift_JIS"}, {Encoding::Utf8, "UTF-8"},       {Encoding::EucJp, "EUC-JP"},
    {Encoding::Utf16Le, "UTF-16LE"},   {Encoding::Utf16Be, "UTF-16BE"}, {Encoding::Iso2022Jp, "ISO-2022-JP"},
};
constexpr std::pair<LineEnd, std::string_view> kLineEndNames[] = {
    {LineEnd::CrLf, "CRLF"}, {LineEnd::Lf, "LF"}, {LineEnd::Cr, "CR"}, {LineEnd::Mixed, "mixed"}};

template <typename Value, size_t N>
std::string nameOf(const std::pair<Value, std::string_view> (&names)[N], Value v) {
  for (const auto& [value, name] : names) {
    if (value == v) return std::string(name);
  }
  return {};
}

template <typename Value, size_t N>
std::optional<Value> valueOf(const std::pair<Value, std::string_view> (&names)[N], std::string_view n) {
  for (const auto& [value, name] : names) {
    if (name == n) return value;
  }
  return std::nullopt;
}

// Entry i is the CRC of the single byte i, low bit first: 128 shifts down to 1 in seven steps and
// the eighth gives 0xEDB88320. The table is built on the first call, and the language makes that
// initialisation safe between threads.
const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

uint32_t crc32(const char* data, size_t size) {
  const auto& table = crcTable();
  // Starting from all ones makes leading zero bytes change the result. For empty input the two
  // inversions cancel and the CRC is 0.
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Little-endian fields appended to a byte string.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void unsigned64(uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<char>(v >> (8 * i)));
  }
  void unsigned32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>(v >> (8 * i)));
  }
  void bytes(const std::string& s) {
    unsigned32(static_cast<uint32_t>(s.size()));
    out_ += s;
  }
  // The length counts code units, not bytes, so "AB" is stored as 02 00 00 00 41 00 42 00.
  void units(const std::u16string& s) {
    unsigned32(static_cast<uint32_t>(s.size()));
    const size_t at = out_.size();
    out_.resize(at + 2 * s.size());
    // Taken after the resize, which may move the buffer.
    char* p = out_.data() + at;
    for (char16_t u : s) {
      *p++ = static_cast<char>(u & 0xFF);
      *p++ = static_cast<char>(u >> 8);
    }
  }

 private:
  std::string& out_;
};

// Reads the same fields back; any read past the end marks the whole reading as failed.
class Reader {
 public:
  Reader(const char* data, size_t size) : p_(data), end_(data + size) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return p_ == end_; }
  uint64_t unsigned64() { return little(8); }
  uint32_t unsigned32() { return static_cast<uint32_t>(little(4)); }
  std::string bytes() {
    const uint32_t n = unsigned32();
    // take has already moved p_ past the field, so its bytes begin n before p_.
    if (!take(n)) return {};
    return std::string(p_ - n, n);
  }
  std::u16string units() {
    // Held in 64 bits so that doubling it cannot wrap: in 32 bits a damaged length of 0x80000000
    // would become 0 and pass the check in take.
    const uint64_t n = unsigned32();
    if (!take(2 * n)) return {};
    std::u16string s(n, u'\0');
    const char* q = p_ - 2 * n;
    for (char16_t& u : s) {
      u = static_cast<char16_t>(static_cast<unsigned char>(q[0]) | static_cast<unsigned char>(q[1]) << 8);
      q += 2;
    }
    return s;
  }

 private:
  // Compares n with the bytes left instead of advancing first, so a damaged length cannot carry p_
  // past the end. A failure sticks: later reads give zero or empty values, and a caller need only
  // test ok() after the last field.
  bool take(uint64_t n) {
    if (!ok_ || n > static_cast<uint64_t>(end_ - p_)) {
      ok_ = false;
      return false;
    }
    p_ += n;
    return true;
  }
  uint64_t little(int size) {
    if (!take(size)) return 0;
    uint64_t v = 0;
    // Byte i of the field now lies at p_[i - size]. Going from the highest byte down leaves byte 0
    // lowest, so 01 02 00 00 reads as 0x0201, or 513.
    for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(p_[i - size]);
    return v;
  }

  const char* p_;
  const char* end_;
  bool ok_ = true;
};
JournalReading without(JournalProblem problem) { return {std::nullopt, problem, {}, 0}; }
}  // namespace

// The body is built first because the header before it holds its size. The order of the fields is
// the format: decodeJournal must read them in the same one.
std::string encodeJournal(const Journal& journal) {
  std::string body;
  // The 64 spare bytes cover the rest of the body: 36 of numbers and lengths, and at most 11 and 5
  // for the two names.
  body.reserve(2 * (journal.text.size() + journal.title.size() + journal.path.size()) + 64);
  Writer fields(body);
  fields.unsigned64(static_cast<uint64_t>(journal.savedAtMs));
  fields.unsigned32(static_cast<uint32_t>(journal.caret));
  fields.bytes(nameOf(kEncodingNames, journal.format.encoding));
  fields.unsigned32(journal.format.byteOrderMark ? kByteOrderMarkFlag : 0);
  fields.bytes(nameOf(kLineEndNames, journal.format.lineEnd));
  fields.units(journal.title);
  fields.units(journal.path);
  fields.units(journal.text);

  std::string out(kMarker, kMarkerSize);
  out.reserve(kHeaderSize + body.size() + kCrcSize);
  Writer header(out);
  header.unsigned32(kVersion);
  header.unsigned64(body.size());
  out += body;
  // The CRC is computed before its own four bytes are appended, so it covers the marker, the
  // header and the body.
  header.unsigned32(crc32(out.data(), out.size()));
  return out;
}

// The checks go from the marker to the version to the checksum. A higher version is reported as
// NewerVersion even when the rest does not check out, so it is not mistaken for a damaged journal.
JournalReading decodeJournal(const std::string& bytes) {
  if (bytes.size() < kMarkerSize || std::memcmp(bytes.data(), kMarker, kMarkerSize) != 0) {
    return without(JournalProblem::NotAJournal);
  }
  Reader header(bytes.data() + kMarkerSize, bytes.size() - kMarkerSize);
  const uint32_t version = header.unsigned32();
  const uint64_t bodySize = header.unsigned64();
  if (!header.ok()) return without(JournalProblem::Damaged);
  // The size is tested first because the unsigned subtraction would wrap for a shorter file. A
  // file of 100 bytes is whole only with a body size of 68.
  const bool whole = bytes.size() >= kHeaderSize + kCrcSize && bodySize == bytes.size() - kHeaderSize - kCrcSize;
  const size_t crcAt = bytes.size() - kCrcSize;
  const bool checked = whole && Reader(bytes.data() + crcAt, kCrcSize).unsigned32() == crc32(bytes.data(), crcAt);
  if (version > kVersion) {
    JournalReading newer = without(JournalProblem::NewerVersion);
    if (!checked) return newer;
    Reader fields(bytes.data() + kHeaderSize, bodySize);
    const auto savedAtMs = static_cast<int64_t>(fields.unsigned64());
    // The caret, encoding, flags and line end are read only to step over them to the title.
    fields.unsigned32();
    fields.bytes();
    fields.unsigned32();
    fields.bytes();
    std::u16string title = fields.units();
    // Nothing is asked about the end of the body, since a newer version may have added fields
    // after these.
    if (fields.ok()) {
      newer.newerTitle = std::move(title);
      newer.newerSavedAtMs = savedAtMs;
    }
    return newer;
  }
  if (version != kVersion || !checked) return without(JournalProblem::Damaged);

  Reader fields(bytes.data() + kHeaderSize, bodySize);
  Journal journal;
  journal.savedAtMs = static_cast<int64_t>(fields.unsigned64());
  journal.caret = static_cast<int32_t>(fields.unsigned32());
  const std::string encoding = fields.bytes();
  const uint32_t flags = fields.unsigned32();
  const std::string lineEnd = fields.bytes();
  journal.title = fields.units();
  journal.path = fields.units();
  journal.text = fields.units();
  // Bytes left over mean the field lengths do not add up to the body, even though the checksum
  // holds.
  if (!fields.ok() || !fields.atEnd()) return without(JournalProblem::Damaged);
  // Names this program does not know come from a newer one; the checksum vouched for them.
  const std::optional<Encoding> knownEncoding = valueOf(kEncodingNames, encoding);
  const std::optional<LineEnd> knownLineEnd = valueOf(kLineEndNames, lineEnd);
  if (!knownEncoding || !knownLineEnd) {
    JournalReading newer = without(JournalProblem::NewerVersion);
    newer.newerTitle = std::move(journal.title);
    newer.newerSavedAtMs = journal.savedAtMs;
    return newer;
  }
  journal.format = {*knownEncoding, (flags & kByteOrderMarkFlag) != 0, *knownLineEnd};
  return {std::move(journal), JournalProblem::None, {}, 0};
}
