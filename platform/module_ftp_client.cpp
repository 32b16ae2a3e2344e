// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/module_ftp_client.h"

#include "platform/program_module.h"

namespace {
// Passes uploads on to a client that the upload module creates at the first upload. The client is
// kept for later uploads, and a failure to get one is kept as well, so the module is tried once
// per object.
constexpr char kModuleName[] = "pelodek-upload.so";
}  // namespace

ModuleFtpClient::ModuleFtpClient(std::filesystem::path module, FtpClientOptions options)
    : module_(std::move(module)), options_(std::move(options)) {}

ModuleFtpClient::~ModuleFtpClient() = default;

std::filesystem::path ModuleFtpClient::defaultModule() { return moduleFile(kModuleName); }

FtpClient* ModuleFtpClient::client() {
  if (client_ || moduleFailed_) return client_.get();
  const auto create = reinterpret_cast<CreateFtpClient>(moduleEntry(module_, kCreateFtpClientSymbol));
  if (create) client_.reset(create(options_));
  // Set both when the symbol was not found and when the module returned no client.
  moduleFailed_ = !client_;
  return client_.get();
}

UploadResult ModuleFtpClient::upload(const UploadRequest& request, UploadSession& session) {
  FtpClient* c = client();
  if (!c) return {UploadStep::Open, kModuleMissing};
  return c->upload(request, session);
}
