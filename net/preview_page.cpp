// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/preview_page.h"

#include <system_error>

#include "core/text_encoding.h"
#include "core/utf.h"

// Decides which file a preview request may receive and builds what is sent for an open document.
// servedFile checks the path as text first, then resolves it on disk and compares the result with
// the folder. pageBytes joins byte-order mark, text and script, the script being the one
// reloadScript makes for an event address. The functions share no state.
std::optional<std::filesystem::path> servedFile(const std::filesystem::path& folder, std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos) return std::nullopt;
  size_t start = 0;
  for (;;) {
    const size_t slash = relative.find('/', start);
    const std::string_view part = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::canonical(folder / std::string(relative), ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  // Links are followed: the file must still lie below the folder.
  auto f = file.begin();
  // Compared part by part, not as text: for the folder "/srv/a", the file "/srv/ab/x" differs at
  // the second name and is refused, although its text starts with the folder's.
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
    if (f == file.end() || *d != *f) return std::nullopt;
  }
  return file;
}

std::string_view charsetName(Encoding encoding) {
  switch (encoding) {
    case Encoding::ShiftJis: return "Shift_JIS";
    case Encoding::Utf8: return "UTF-8";
    case Encoding::EucJp: return "EUC-JP";
    case Encoding::Utf16Le: return "UTF-16LE";
    case Encoding::Utf16Be: return "UTF-16BE";
    case Encoding::Iso2022Jp: return "ISO-2022-JP";
  }
  return "UTF-8";
}

std::string percentEncoded(std::string_view part) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : part) {
    // Unsigned, so that a byte above 127 does not turn negative and b >> 4 stays within 0 to 15. A
    // space, 0x20, becomes %20.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

// The stored position is removed as soon as it is read, so it is applied to one load only. A value
// such as "0,250" is split at the comma and scrolled to once the page has loaded.
std::u16string reloadScript(std::string_view eventsAddress) {
  // sessionStorage keeps the scroll position across the reload, for this tab alone.
  return u"\n<script>(function(){var k='pelodek-scroll',s=sessionStorage.getItem(k);"
         u"if(s){sessionStorage.removeItem(k);var p=s.split(',');"
         u"addEventListener('load',function(){scrollTo(+p[0],+p[1]);});}"
         u"new EventSource('" +
         fromUtf8(eventsAddress) +
         u"').onmessage=function(){sessionStorage.setItem(k,scrollX+','+scrollY);location.reload();};"
         u"})();</script>\n";
}

std::string pageBytes(std::u16string_view text, Encoding encoding, bool byteOrderMark, std::u16string_view script) {
  // The parameter hides the function of the same name, hence the leading colons.
  std::string bytes = byteOrderMark ? std::string(::byteOrderMark(encoding)) : std::string();
  bytes += encodeText(text, encoding, Unfit::CharacterReference);
  // The script is encoded like the text, so a UTF-16 page stays UTF-16 to its last byte.
  if (!script.empty()) bytes += encodeText(script, encoding, Unfit::CharacterReference);
  return bytes;
}
