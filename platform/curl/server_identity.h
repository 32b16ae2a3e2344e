// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

// A TLS certificate as the user checks it and as curl pins it.
struct CertificateIdentity {
  std::string fingerprint;   // SHA-256 of the certificate, colon-separated hex, as certificate viewers show it
  std::string publicKeyPin;  // "sha256//" and the base64 SHA-256 of its public key, for CURLOPT_PINNEDPUBLICKEY
};

// From a PEM certificate; nothing when it cannot be read.
std::optional<CertificateIdentity> identifyCertificate(const std::string& pem);

// An SSH host key blob as OpenSSH shows it: "SHA256:" and the unpadded base64 SHA-256.
std::string hostKeyFingerprint(const std::string& blob);
// The key type the blob names ("ssh-ed25519"), empty when it names none.
std::string hostKeyType(const std::string& blob);
// The type and the fingerprint, as the user compares keys.
std::string describeHostKey(const std::string& blob);
// The known_hosts line for the key of host at port: "[host]:port" unless the port is 22.
std::string knownHostsLine(const std::string& host, int port, const std::string& blob);
