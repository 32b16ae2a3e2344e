#pragma once
#include <map>
#include <memory>

#include "core/ftp_client.h"
#include "platform/ftp_module_abi.h"

// The upload's operations over libcurl, for FTP (TLS tried first, and required once it has worked with a
// host, or always for ftps://) and SFTP. A connection handle is one curl handle whose connection stays open
// from the login to the close; the current remote folder is kept beside it, since curl names the folder in
// every request.
class CurlFtpClient : public FtpClient {
 public:
  explicit CurlFtpClient(const FtpClientOptions& options);
  ~CurlFtpClient() override;
  CurlFtpClient(const CurlFtpClient&) = delete;
  CurlFtpClient& operator=(const CurlFtpClient&) = delete;

  Handle InternetOpen(const std::string& agent, int accessType, const std::string& proxy,
                      const std::string& proxyBypass, int flags) override;
  Handle InternetConnect(Handle internet, const std::string& server, int port, const std::string& user,
                         const std::string& password, int service, int flags, UploadSession& session) override;
  bool FtpSetCurrentDirectory(Handle connection, const std::string& directory) override;
  bool FtpPutFile(Handle connection, const std::string& localFile, const std::string& remoteFile, int flags) override;
  bool InternetCloseHandle(Handle handle) override;
  int lastError() override { return error_; }

  struct Connection;

 private:
  bool fail(int code);

  FtpClientOptions options_;
  int error_ = 0;
  Handle next_ = 1;
  std::map<Handle, bool> internets_;
  std::map<Handle, std::unique_ptr<Connection>> connections_;
};
