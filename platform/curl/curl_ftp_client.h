// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <string>

#include "core/ftp_client.h"
#include "platform/ftp_module_abi.h"

// The upload over libcurl, for FTP (TLS tried first, and required once it has worked with a host, or always
// for ftps://) and SFTP. One curl handle keeps the connection open from the login to the end of the upload;
// the current remote folder is kept beside it, since curl names the folder in every request.
class CurlFtpClient : public FtpClient {
 public:
  explicit CurlFtpClient(const FtpClientOptions& options);
  ~CurlFtpClient() override;
  CurlFtpClient(const CurlFtpClient&) = delete;
  CurlFtpClient& operator=(const CurlFtpClient&) = delete;

  UploadResult upload(const UploadRequest& request, UploadSession& session) override;

  struct Connection;

 private:
  // Each gives curl's code, CURLE_OK on success.
  int connect(const UploadRequest& request, UploadSession& session, std::unique_ptr<Connection>& connection);
  static int changeFolder(Connection& c, const std::string& directory);
  static int store(Connection& c, const std::string& localFile, const std::string& remoteFile);

  FtpClientOptions options_;
};
