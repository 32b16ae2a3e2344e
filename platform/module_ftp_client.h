// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <memory>

#include "platform/ftp_module_abi.h"

// The upload's FTP client, loaded from the upload module when the first upload starts; until then the
// program has neither the module nor libcurl in memory. A module that cannot be loaded fails the upload's
// Open step, which the upload reports as it reports any failed step.
class ModuleFtpClient : public FtpClient {
 public:
  ModuleFtpClient(std::filesystem::path module, FtpClientOptions options = {});
  ~ModuleFtpClient() override;

  // Beside the executable in a build tree, else the installed library folder.
  static std::filesystem::path defaultModule();
  // The error code of a module that could not be loaded.
  static constexpr int kModuleMissing = 12157;

  UploadResult upload(const UploadRequest& request, UploadSession& session) override;

 private:
  // The loaded client, or nullptr when the module is missing or broken.
  FtpClient* client();

  std::filesystem::path module_;
  FtpClientOptions options_;
  std::unique_ptr<FtpClient> client_;
  bool moduleFailed_ = false;
};
