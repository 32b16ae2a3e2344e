/*
 * Implements the FTP client interface with operations that ignore their arguments: opening and
 * connecting return 0, the other operations return false, and lastError returns 0.
 */
#pragma once
#include "core/ftp_client.h"

// The upload's FTP operations over libcurl.
class CurlFtpClient : public FtpClient {
 public:
  Handle InternetOpen(const std::string&, int, const std::string&, const std::string&, int) override { return 0; }
  Handle InternetConnect(Handle, const std::string&, int, const std::string&, const std::string&, int, int,
                         int) override {
    return 0;
  }
  bool FtpSetCurrentDirectory(Handle, const std::string&) override { return false; }
  bool FtpPutFile(Handle, const std::string&, const std::string&, int, int) override { return false; }
  bool InternetCloseHandle(Handle) override { return false; }
  int lastError() override { return 0; }
};
