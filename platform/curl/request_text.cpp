// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curl/request_text.h"

#include <cstdio>
#include <mutex>
#include <random>

// Prepares text for URLs and server commands, and makes names for temporary files. CR, LF and NUL
// are refused because they could end a command early.
bool safeForControlConnection(const std::string& text) {
  // The length 3 keeps the NUL in the set.
  return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string percentEncode(const std::string& bytes, bool keepSlash) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that a byte such as 0x83 indexes hex with 8 and 3 and gives "%83".
  for (unsigned char c : bytes) {
    if (isUnreserved(c) || (keepSlash && c == '/')) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string scratchName(const char* kind) {
  static std::mutex mutex;
  static std::mt19937_64 random{std::random_device{}()};
  // The generator is shared between threads and changes with each draw.
  std::lock_guard lock(mutex);
  char text[64];
  std::snprintf(text, sizeof text, ".pelodek-%s-%016llx", kind, static_cast<unsigned long long>(random()));
  return text;
}

std::string quoted(const std::string& path) {
  std::string out = "\"";
  for (char c : path) {
    // The name a"b becomes "a\"b".
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}
