#pragma once
#include <optional>
#include <string>

// The desktop's keyring (the Secret Service or KWallet, through QtKeychain), entries under the service
// "Pelodek". Each call waits for the keyring's answer; none falls back to a file of its own. QtKeychain is
// in the keyring module, loaded at the first call; without the module no keyring can be reached.
class DesktopKeyring {
 public:
  // True when the keyring took the value.
  bool write(const std::u16string& key, const std::u16string& value);
  // The value, or nothing when the keyring cannot be reached or holds no such entry.
  std::optional<std::u16string> read(const std::u16string& key);
};
