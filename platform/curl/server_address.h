// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

// The server setting: a host name or address, or ftp://, ftps:// or sftp:// with a host and an optional port.
struct ServerAddress {
  enum class Kind { Ftp, Ftps, Sftp };
  Kind kind = Kind::Ftp;
  std::string host;       // as the URL writes it, an IPv6 address in brackets
  std::string memoryKey;  // the host as remembered between uploads
  int port = 0;
};

// Nothing when the setting is more than that (a user, a path, a bad port). ftpPort is the port for FTP
// when the setting names none.
std::optional<ServerAddress> parseServerAddress(const std::string& server, int ftpPort);
