// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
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

// One upload: the file goes to the server's folder under the given name. Texts are UTF-8: the local file's
// name as the file system has it, and the names on the server, which the client sends in UTF-8 or code page
// 932, as the server reads them. The server is a host name or address, or ftp://, ftps:// or sftp:// with the
// host and an optional port.
struct UploadRequest {
  std::string server;
  std::string user;
  std::string password;
  std::string localFile;
  std::string remoteFolder;  // empty: the login folder
  std::string remoteName;

  bool operator==(const UploadRequest&) const = default;
};

// The steps of an upload in order; the result names the one that failed. Open fails when the client cannot
// start at all; a failed Disconnect or Close comes after the file has been stored.
enum class UploadStep { Open, Connect, Folder, Store, Disconnect, Close };

struct UploadResult {
  std::optional<UploadStep> failedStep;  // nothing: stored and closed
  int error = 0;                         // the client's code for the failure
};

class FtpClient {
 public:
  virtual ~FtpClient() = default;
  // Runs the whole upload on the calling thread; the session serves it until it returns. The file is stored
  // under a temporary name beside the target and renamed over the target only once it has arrived whole, so
  // the old file stays intact whatever happens. A failed store removes the temporary and tells the session of
  // any that stayed.
  virtual UploadResult upload(const UploadRequest& request, UploadSession& session) = 0;
};
