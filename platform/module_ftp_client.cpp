/*
 * Forwards the FTP operations to a client made by the upload module, which client() loads when
 * first asked. The outcome of that attempt is kept either way: a client is reused for the life of
 * this object, and a failure is remembered and not tried again. Without a client the operations
 * return 0 or false and lastError returns kModuleMissing.
 */
#include "platform/module_ftp_client.h"

#include "platform/program_module.h"

namespace {
constexpr char kModuleName[] = "pelodek-upload.so";
}  // namespace

ModuleFtpClient::ModuleFtpClient(std::filesystem::path module, FtpClientOptions options)
    : module_(std::move(module)), options_(std::move(options)) {}

ModuleFtpClient::~ModuleFtpClient() = default;

std::filesystem::path ModuleFtpClient::defaultModule() { return moduleFile(kModuleName); }

FtpClient* ModuleFtpClient::client() {
  // After a failure client_ is empty, so this returns nullptr without touching the module again.
  if (client_ || moduleFailed_) return client_.get();
  const auto create = reinterpret_cast<CreateFtpClient>(moduleEntry(module_, kCreateFtpClientSymbol));
  // The module's function may itself return nullptr; client_ then stays empty, which counts as a
  // failed module just as a missing function does. A client that was made belongs to client_ from
  // here on.
  if (create) client_.reset(create(options_));
  moduleFailed_ = !client_;
  return client_.get();
}

FtpClient::Handle ModuleFtpClient::InternetOpen(const std::string& agent, int accessType, const std::string& proxy,
                                                const std::string& proxyBypass, int flags) {
  FtpClient* c = client();
  return c ? c->InternetOpen(agent, accessType, proxy, proxyBypass, flags) : 0;
}

// Every later call has an open Internet handle behind it, so the client is there.
FtpClient::Handle ModuleFtpClient::InternetConnect(Handle internet, const std::string& server, int port,
                                                   const std::string& user, const std::string& password, int service,
                                                   int flags, UploadSession& session) {
  FtpClient* c = client();
  return c ? c->InternetConnect(internet, server, port, user, password, service, flags, session) : 0;
}

bool ModuleFtpClient::FtpSetCurrentDirectory(Handle connection, const std::string& directory) {
  FtpClient* c = client();
  return c && c->FtpSetCurrentDirectory(connection, directory);
}

bool ModuleFtpClient::FtpPutFile(Handle connection, const std::string& localFile, const std::string& remoteFile,
                                 int flags) {
  FtpClient* c = client();
  return c && c->FtpPutFile(connection, localFile, remoteFile, flags);
}

bool ModuleFtpClient::InternetCloseHandle(Handle handle) {
  FtpClient* c = client();
  return c && c->InternetCloseHandle(handle);
}

int ModuleFtpClient::lastError() {
  FtpClient* c = client();
  // The code for a missing module has to come from here, since there is no client to ask.
  return c ? c->lastError() : kModuleMissing;
}
