#pragma once
#include <cstdint>
#include <string>

#include "core/transfer_progress.h"

// What one upload shares with the FTP client, which runs on a worker thread: the progress and the user's
// Cancel, what is remembered about servers between uploads, and the questions only the user can answer.
// Every call blocks the client until it has its answer.
class UploadSession {
 public:
  virtual ~UploadSession() = default;

  TransferProgress progress;

  // The client's own note about host from an earlier upload, empty when there is none.
  virtual std::string remembered(const std::string& host) = 0;
  virtual void remember(const std::string& host, const std::string& note) = 0;

  // A TLS certificate the system's authorities do not vouch for: true when the user pins it.
  virtual bool trustCertificate(const std::string& host, const std::string& fingerprint) = 0;
  // The host shows another certificate than the pinned one: the pinned key, and the certificate offered now
  // with its key.
  virtual void certificateChanged(const std::string& host, const std::string& knownPin, const std::string& fingerprint,
                                  const std::string& offeredPin) = 0;
  // The host took TLS before and offers none now.
  virtual void encryptionRefused(const std::string& host) = 0;
  // An SSH host key that known_hosts does not hold: true when the user accepts it.
  virtual bool trustHostKey(const std::string& host, const std::string& fingerprint) = 0;
  // known_hosts holds other keys for the host than the one it offers; each as its type and fingerprint.
  virtual void hostKeyChanged(const std::string& host, const std::string& known, const std::string& offered) = 0;
  // Scratch files of the upload that could not be removed from the server, one name a line.
  virtual void scratchLeft(const std::string& host, const std::string& names) = 0;
};

// The six operations of an upload, after the WinInet functions they stand in for; a handle of 0 means
// failure. Texts are UTF-8: the local file's name as the file system has it, and the names on the server,
// which the client sends in UTF-8 or code page 932, as the server reads them. The server is a host name or
// address, or ftp://, ftps:// or sftp:// with the host and an optional port.
class FtpClient {
 public:
  using Handle = std::intptr_t;
  static constexpr int kOpenTypePreconfig = 0;
  static constexpr int kServiceFtp = 1;
  static constexpr int kTransferTypeBinary = 2;

  virtual ~FtpClient() = default;
  virtual Handle InternetOpen(const std::string& agent, int accessType, const std::string& proxy,
                              const std::string& proxyBypass, int flags) = 0;
  // The session serves the connection until it is closed.
  virtual Handle InternetConnect(Handle internet, const std::string& server, int port, const std::string& user,
                                 const std::string& password, int service, int flags, UploadSession& session) = 0;
  virtual bool FtpSetCurrentDirectory(Handle connection, const std::string& directory) = 0;
  // Stores the file under a temporary name beside the target and renames it over the target only once it
  // has arrived whole, so the old file stays intact whatever happens. A failed store removes the temporary,
  // on a new connection where the old one is gone, and tells the session of any that stayed.
  virtual bool FtpPutFile(Handle connection, const std::string& localFile, const std::string& remoteFile,
                          int flags) = 0;
  virtual bool InternetCloseHandle(Handle handle) = 0;
  // The numeric code of the failure of the call just made.
  virtual int lastError() = 0;
};
