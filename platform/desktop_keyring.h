// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "platform/keyring_module_abi.h"

// The desktop's keyring (the Secret Service or KWallet, through QtKeychain), entries under the service
// "Pelodek". Each call waits up to waitMs for the keyring's answer, a prompt of its own included; none falls
// back to a file of its own. QtKeychain is in the keyring module, loaded at the first call; without the
// module no keyring can be reached.
class DesktopKeyring {
 public:
  explicit DesktopKeyring(int waitMs = kKeyringAnswerMs) : waitMs_(waitMs) {}

  // Done when the keyring took the value.
  KeyringAnswer write(const std::u16string& key, const std::u16string& value);
  // The value, or nothing when the keyring cannot be reached, does not answer or holds no such entry.
  std::optional<std::u16string> read(const std::u16string& key);

 private:
  int waitMs_;
};
