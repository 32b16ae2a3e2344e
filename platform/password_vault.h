// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>

// Seals texts with libsodium's crypto_secretbox under a random per-user key.
//
// The key is 32 random bytes in keyFile, created on first seal with mode 0600 and never written anywhere
// else; a key file that others may read is closed to them again when it is read, one of another user is
// refused. A sealed text is kMarker followed by standard base64 (with padding) of nonce + ciphertext, the
// ciphertext holding the UTF-8 bytes of the plain text. A text without the marker is taken as plain.
class PasswordVault {
 public:
  static constexpr char16_t kMarker[] = u"{pelodek-secretbox-1}";

  explicit PasswordVault(std::filesystem::path keyFile);
  ~PasswordVault();
  PasswordVault(const PasswordVault&) = delete;
  PasswordVault& operator=(const PasswordVault&) = delete;

  static bool isSealed(const std::u16string& stored);

  // The sealed form of plain; creates the key on first use. Throws Failure when the key cannot be had.
  std::u16string seal(const std::u16string& plain);
  // A plain stored text comes back unchanged. A sealed one that cannot be opened (no key, a damaged,
  // foreign or replaced key, a damaged text) throws Failure saying so, never an empty password.
  std::u16string open(const std::u16string& stored);

  const std::filesystem::path& keyFile() const { return keyFile_; }

 private:
  using Key = std::array<unsigned char, 32>;
  // The key from keyFile, or nothing when the file does not exist. Throws Failure when it is unusable.
  bool loadKey();
  void createKey();

  std::filesystem::path keyFile_;
  Key key_{};
  bool haveKey_ = false;
};
