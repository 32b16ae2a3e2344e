// SPDX-License-Identifier: GPL-3.0-or-later
#include <sodium.h>

#include "platform/curl/curl_ftp_client.h"
#include "platform/ftp_module_abi.h"

// Makes libsodium ready before creating the client; a failed start or an exception comes back to
// the caller as null.
extern "C" __attribute__((visibility("default"))) FtpClient* pelodek_create_ftp_client_v1(
    const FtpClientOptions& options) {
  try {
    if (sodium_init() < 0) return nullptr;
    return new CurlFtpClient(options);
  } catch (...) {
    return nullptr;
  }
}
