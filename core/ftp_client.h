#pragma once
#include <cstdint>
#include <string>

// The six operations of an upload, after the WinInet functions they stand in for. Every text is passed in
// code page 932; a handle of 0 means failure.
class FtpClient {
 public:
  using Handle = std::intptr_t;
  static constexpr int kOpenTypePreconfig = 0;
  static constexpr int kServiceFtp = 1;
  static constexpr int kTransferTypeBinary = 2;

  virtual ~FtpClient() = default;
  virtual Handle InternetOpen(const std::string& agent, int accessType, const std::string& proxy,
                              const std::string& proxyBypass, int flags) = 0;
  virtual Handle InternetConnect(Handle internet, const std::string& server, int port, const std::string& user,
                                 const std::string& password, int service, int flags, int context) = 0;
  virtual bool FtpSetCurrentDirectory(Handle connection, const std::string& directory) = 0;
  virtual bool FtpPutFile(Handle connection, const std::string& localFile, const std::string& remoteFile,
                          int flags, int context) = 0;
  virtual bool InternetCloseHandle(Handle handle) = 0;
  // The numeric code of the failure of the call just made.
  virtual int lastError() = 0;
};
