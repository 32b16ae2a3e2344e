// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curl/server_identity.h"

#include <sodium.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Derives the texts by which a server is recognised, from a TLS certificate or an SSH host key
// blob. For a certificate, identifyCertificate decodes the PEM text to DER, walks its elements
// with readElement to reach the public key, and hashes the whole certificate for the fingerprint
// and the key element alone for the pin. The SSH functions work on the raw blob, whose leading key
// type is read out and whose bytes are hashed or base64-encoded whole.
Bytes sha256(const unsigned char* data, size_t size) {
  Bytes digest(crypto_hash_sha256_BYTES);
  crypto_hash_sha256(digest.data(), data, size);
  return digest;
}

std::string base64(const Bytes& bytes, int variant) {
  // The encoded length counts a terminating zero, which sodium_bin2base64 writes too, so the
  // buffer needs room for it before it is cut off.
  std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
  text.resize(text.size() - 1);  // the terminating zero
  return text;
}

// One DER element at p: its tag, and where its content starts and ends. Moves p past it.
struct Element {
  unsigned char tag = 0;
  const unsigned char* begin = nullptr;  // the tag byte
  const unsigned char* content = nullptr;
  const unsigned char* end = nullptr;
};

// On failure p may already stand past the tag or length, so a caller gives up instead of reading
// on from it.
std::optional<Element> readElement(const unsigned char*& p, const unsigned char* limit) {
  Element e;
  e.begin = p;
  if (limit - p < 2) return std::nullopt;
  e.tag = *p++;
  size_t length = *p++;
  // With the high bit set, the low seven bits count the length octets that follow: 82 01 0A means
  // two octets and a length of 266.
  if (length & 0x80) {
    const size_t octets = length & 0x7F;
    // A count of 0 is the indefinite form, which DER does not allow; at most four octets keep the
    // shifted length within 32 bits.
    if (octets == 0 || octets > 4 || static_cast<size_t>(limit - p) < octets) return std::nullopt;
    length = 0;
    for (size_t i = 0; i < octets; ++i) length = (length << 8) | *p++;
  }
  // Compared as a distance before the pointer is formed, so that content and end stay within limit
  // for each returned element.
  if (static_cast<size_t>(limit - p) < length) return std::nullopt;
  e.content = p;
  e.end = p + length;
  p = e.end;
  return e;
}

constexpr unsigned char kSequence = 0x30;
constexpr unsigned char kVersionTag = 0xA0;

// Certificate ::= SEQUENCE { tbsCertificate SEQUENCE { [0] version OPTIONAL, serialNumber, signature,
// issuer, validity, subject, subjectPublicKeyInfo, ... }, ... }
std::optional<Element> subjectPublicKeyInfo(const Bytes& der) {
  const unsigned char* p = der.data();
  const auto certificate = readElement(p, der.data() + der.size());
  if (!certificate || certificate->tag != kSequence) return std::nullopt;
  p = certificate->content;
  const auto tbs = readElement(p, certificate->end);
  if (!tbs || tbs->tag != kSequence) return std::nullopt;
  p = tbs->content;
  std::optional<Element> field = readElement(p, tbs->end);
  // The version is optional, so the serial number is either this second element or the one already
  // read.
  if (field && field->tag == kVersionTag) field = readElement(p, tbs->end);
  // Starting at the serial number, five more reads pass signature, issuer, validity and subject
  // and end on the public key.
  for (int skip = 0; field && skip < 5; ++skip) field = readElement(p, tbs->end);  // serial to subject
  if (!field || field->tag != kSequence) return std::nullopt;
  return field;
}

}  // namespace

std::optional<CertificateIdentity> identifyCertificate(const std::string& pem) {
  const std::string begin = "-----BEGIN CERTIFICATE-----";
  const std::string end = "-----END CERTIFICATE-----";
  const size_t from = pem.find(begin);
  const size_t to = pem.find(end);
  if (from == std::string::npos || to == std::string::npos || to < from) return std::nullopt;
  const std::string text = pem.substr(from + begin.size(), to - from - begin.size());
  // Base64 decodes to fewer bytes than it has characters, so the text's length is room enough.
  Bytes der(text.size());
  size_t size = 0;
  if (sodium_base642bin(der.data(), der.size(), text.data(), text.size(), " \r\n\t", &size, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  der.resize(size);
  // The element holds pointers into der, which must neither change nor go away before the pin is
  // made.
  const auto spki = subjectPublicKeyInfo(der);
  if (!spki) return std::nullopt;

  static const char hex[] = "0123456789ABCDEF";
  CertificateIdentity id;
  for (unsigned char b : sha256(der.data(), der.size())) {
    if (!id.fingerprint.empty()) id.fingerprint += ':';
    id.fingerprint += hex[b >> 4];
    id.fingerprint += hex[b & 15];
  }
  // The hash starts at begin, not content: the pin covers the whole element with its tag and
  // length.
  id.publicKeyPin = "sha256//" + base64(sha256(spki->begin, static_cast<size_t>(spki->end - spki->begin)),
                                        sodium_base64_VARIANT_ORIGINAL);
  return id;
}

std::string hostKeyFingerprint(const std::string& blob) {
  const auto* data = reinterpret_cast<const unsigned char*>(blob.data());
  return "SHA256:" + base64(sha256(data, blob.size()), sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
}

std::string hostKeyType(const std::string& blob) {
  // The blob begins with its key type: a 32-bit big-endian length and the name.
  if (blob.size() < 4) return {};
  const uint32_t length = (uint32_t(uint8_t(blob[0])) << 24) | (uint32_t(uint8_t(blob[1])) << 16) |
                          (uint32_t(uint8_t(blob[2])) << 8) | uint32_t(uint8_t(blob[3]));
  // A blob starting 00 00 00 0B names a type of 11 characters, such as "ssh-ed25519"; a length
  // beyond the blob's end gives an empty type.
  return length <= blob.size() - 4 ? blob.substr(4, length) : std::string();
}

std::string describeHostKey(const std::string& blob) { return hostKeyType(blob) + " " + hostKeyFingerprint(blob); }

std::string knownHostsLine(const std::string& host, int port, const std::string& blob) {
  const std::string type = hostKeyType(blob);
  const std::string name = port == 22 ? host : "[" + host + "]:" + std::to_string(port);
  const Bytes bytes(blob.begin(), blob.end());
  return name + " " + type + " " + base64(bytes, sodium_base64_VARIANT_ORIGINAL) + "\n";
}
