// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop_keyring.h"

#include "platform/keyring_module_abi.h"
#include "platform/program_module.h"

namespace {
// Forwards keyring reads and writes to functions looked up by symbol in the keyring module. Each
// entry is looked up at the first call that needs it and kept in a static shared by all instances,
// so a lookup that failed is not repeated while the program runs.
const std::filesystem::path& keyringModule() {
  static const std::filesystem::path module = moduleFile("pelodek-keyring.so");
  return module;
}
}  // namespace

KeyringAnswer DesktopKeyring::write(const std::u16string& key, const std::u16string& value) {
  static const auto writeEntry =
      reinterpret_cast<WriteKeyringEntry>(moduleEntry(keyringModule(), kWriteKeyringEntrySymbol));
  return writeEntry ? writeEntry(key, value, waitMs_) : KeyringAnswer::Failed;
}

std::optional<std::u16string> DesktopKeyring::read(const std::u16string& key) {
  static const auto readEntry =
      reinterpret_cast<ReadKeyringEntry>(moduleEntry(keyringModule(), kReadKeyringEntrySymbol));
  std::u16string value;
  // What the module may have put in value counts only with Done; Failed and NoAnswer both end as
  // nothing.
  if (!readEntry || readEntry(key, value, waitMs_) != KeyringAnswer::Done) return std::nullopt;
  return value;
}
