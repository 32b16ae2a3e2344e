// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curl/known_hosts.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

// Looks up host keys in known_hosts and appends new ones. knownHostKeys reads the file line by
// line, has namesMatch compare the name field, plain or hashed, and decodes the key field. A field
// that is not valid base64 drops its line instead of failing the lookup.
std::optional<std::string> fromBase64(const std::string& text) {
  std::string bytes(text.size(), '\0');
  size_t size = 0;
  // With no end pointer given, libsodium fails on trailing characters instead of stopping at them.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), nullptr,
                        &size, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

// "|1|salt|hash": the HMAC-SHA1 of the name under the salt, both in base64.
bool hashedNameMatches(const std::string& field, const std::string& name) {
  // For "|1|abc=|xyz=" bar is 7, so the salt is the 4 characters from index 3.
  const size_t bar = field.find('|', 3);
  if (!field.starts_with("|1|") || bar == std::string::npos) return false;
  const auto salt = fromBase64(field.substr(3, bar - 3));
  const auto hash = fromBase64(field.substr(bar + 1));
  if (!salt || !hash) return false;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha1(), salt->data(), static_cast<int>(salt->size()),
            reinterpret_cast<const unsigned char*>(name.data()), name.size(), digest, &length)) {
    return false;
  }
  return std::string(reinterpret_cast<const char*>(digest), length) == *hash;
}

bool namesMatch(const std::string& field, const std::string& name) {
  if (field.starts_with("|")) return hashedNameMatches(field, name);
  std::istringstream names(field);
  for (std::string one; std::getline(names, one, ',');) {
    if (one == name) return true;
  }
  return false;
}

}  // namespace

std::filesystem::path userSshFolder() {
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/") / ".ssh";
}

std::vector<std::string> knownHostKeys(const std::filesystem::path& file, const std::string& host, int port) {
  // Port 22 gives the bare host; port 2222 gives "[host]:2222", the form known_hosts uses for
  // other ports.
  const std::string name = port == 22 ? host : "[" + host + "]:" + std::to_string(port);
  std::vector<std::string> keys;
  // A file that cannot be opened yields no lines, hence an empty list.
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string names, type, key;
    fields >> names >> type >> key;
    // Lines starting with "@" carry a marker before the names, so their fields would be read one
    // place off.
    if (names.empty() || names.starts_with("#") || names.starts_with("@") || !namesMatch(names, name)) continue;
    if (auto blob = fromBase64(key)) keys.push_back(*blob);
  }
  return keys;
}

bool addKnownHost(const std::filesystem::path& folder, const std::string& line) {
  ::mkdir(folder.c_str(), 0700);
  // The result of mkdir is not needed: it fails when the folder exists, and open shows whether the
  // folder is usable.
  const int fd = ::open((folder / "known_hosts").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  // close comes first in the test so that the descriptor is released even after a short write.
  return ::close(fd) == 0 && written;
}
