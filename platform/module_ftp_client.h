#pragma once
#include <filesystem>
#include <memory>

#include "platform/ftp_module_abi.h"

// The upload's FTP client, loaded from the upload module when the first upload opens its Internet handle;
// until then the program has neither the module nor libcurl in memory. A module that cannot be loaded makes
// the open fail, which the upload reports as it reports any failed open.
class ModuleFtpClient : public FtpClient {
 public:
  ModuleFtpClient(std::filesystem::path module, FtpClientOptions options = {});
  ~ModuleFtpClient() override;

  // Beside the executable in a build tree, else the installed library folder.
  static std::filesystem::path defaultModule();
  // The error code of a module that could not be loaded.
  static constexpr int kModuleMissing = 12157;

  Handle InternetOpen(const std::string& agent, int accessType, const std::string& proxy,
                      const std::string& proxyBypass, int flags) override;
  Handle InternetConnect(Handle internet, const std::string& server, int port, const std::string& user,
                         const std::string& password, int service, int flags, UploadSession& session) override;
  bool FtpSetCurrentDirectory(Handle connection, const std::string& directory) override;
  bool FtpPutFile(Handle connection, const std::string& localFile, const std::string& remoteFile, int flags) override;
  bool InternetCloseHandle(Handle handle) override;
  int lastError() override;

 private:
  // The loaded client, or nullptr when the module is missing or broken.
  FtpClient* client();

  std::filesystem::path module_;
  FtpClientOptions options_;
  std::unique_ptr<FtpClient> client_;
  bool moduleFailed_ = false;
};
