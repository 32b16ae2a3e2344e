// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/ftp_client.h"

// The one entry of the upload module, the shared library that holds the libcurl client, so that the program
// loads libcurl and the libraries it needs only when an upload starts.
struct FtpClientOptions {
  // Connections to port 21 go to this port instead (tests run their servers on free ports).
  int portFor21 = 21;
  int connectTimeoutMs = 20000;
  // An upload that moves less than one byte per second for this long gives up.
  int stallSeconds = 30;
  // Where known_hosts and the user's SSH keys are; empty for ~/.ssh.
  std::string sshFolder;
};

// A new client, owned by the caller; nullptr when the module cannot work (libcurl failed to start).
using CreateFtpClient = FtpClient* (*)(const FtpClientOptions& options);
inline constexpr char kCreateFtpClientSymbol[] = "pelodek_create_ftp_client_v1";
