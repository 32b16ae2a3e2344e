// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/app.h"
#include "core/ftp_client.h"

// An upload's session with the user: questions as message boxes, and what the client remembers about a
// server kept in the settings, section ServerTrust, one key per host, read and written on the window's
// thread.
class InteractiveUploadSession : public UploadSession {
 public:
  explicit InteractiveUploadSession(App& app) : app_(app) {}

  std::string remembered(const std::string& host) override;
  void remember(const std::string& host, const std::string& note) override;
  bool trustCertificate(const std::string& host, const std::string& fingerprint) override;
  void certificateChanged(const std::string& host, const std::string& knownPin, const std::string& fingerprint,
                          const std::string& offeredPin) override;
  void encryptionRefused(const std::string& host) override;
  bool trustHostKey(const std::string& host, const std::string& fingerprint) override;
  void hostKeyChanged(const std::string& host, const std::string& known, const std::string& offered) override;
  void scratchLeft(const std::string& host, const std::string& names) override;

 private:
  App& app_;
};
