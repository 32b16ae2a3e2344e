// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curl/server_address.h"

#include <algorithm>
#include <cctype>

namespace {

// Turns the server setting into a connection kind, a host as a URL needs it and a port, or into
// nothing when a part does not fit. parseServerAddress strips a known scheme, splits off a port
// only after such a scheme, and hands what is left to urlHost, whose empty result refuses the
// setting. Without a scheme the kind stays Ftp and the port is ftpPort.
bool isHostNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'; }

bool isAddressChar(char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }

// The host as the URL writes it, or empty when it is not a host name or address.
std::string urlHost(const std::string& host) {
  if (host.empty()) return {};
  if (std::all_of(host.begin(), host.end(), isHostNameChar)) return host;
  if (host.find(':') != std::string::npos && std::all_of(host.begin(), host.end(), isAddressChar)) {
    return "[" + host + "]";
  }
  if (host.size() > 2 && host.front() == '[' && host.back() == ']' &&
      std::all_of(host.begin() + 1, host.end() - 1, isAddressChar)) {
    return host;
  }
  return {};
}

std::optional<int> parsePort(const std::string& digits) {
  // Five digits at most keep stoi from overflowing; 65536 to 99999 and 0 still get through here
  // and fall at the range check.
  if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return std::nullopt;
  const int port = std::stoi(digits);
  if (port <= 0 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

std::optional<ServerAddress> parseServerAddress(const std::string& server, int ftpPort) {
  static const struct {
    const char* prefix;
    ServerAddress::Kind kind;
    int defaultPort;
  } schemes[] = {{"ftp://", ServerAddress::Kind::Ftp, 0},
                 {"ftps://", ServerAddress::Kind::Ftps, 0},
                 {"sftp://", ServerAddress::Kind::Sftp, 22}};
  ServerAddress a;
  std::string rest = server;
  bool url = false;
  int defaultPort = ftpPort;
  for (const auto& s : schemes) {
    const std::string prefix = s.prefix;
    if (rest.size() < prefix.size()) continue;
    std::string head = rest.substr(0, prefix.size());
    std::transform(head.begin(), head.end(), head.begin(), ::tolower);
    if (head != prefix) continue;
    a.kind = s.kind;
    if (s.defaultPort) defaultPort = s.defaultPort;
    rest = rest.substr(prefix.size());
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    url = true;
    break;
  }
  a.port = defaultPort;
  if (url) {
    // host, [v6]:port or name:port
    const size_t bracket = rest.find(']');
    const size_t colon = rest.rfind(':');
    // In "[::1]:2121" the last colon follows the bracket, so 2121 is the port; a bare "::1" has
    // several colons and no bracket, so it has none.
    const bool hasPort =
        colon != std::string::npos && (bracket != std::string::npos ? colon > bracket : rest.find(':') == colon);
    if (hasPort) {
      const auto port = parsePort(rest.substr(colon + 1));
      if (!port) return std::nullopt;
      a.port = *port;
      rest = rest.substr(0, colon);
    }
  }
  a.host = urlHost(rest);
  if (a.host.empty() || a.port <= 0 || a.port > 65535) return std::nullopt;
  a.memoryKey = a.host;
  return a;
}
