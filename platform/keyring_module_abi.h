#pragma once
#include <string>

// The entries of the keyring module, the shared library that reaches the desktop's keyring through
// QtKeychain, so that the program loads QtKeychain only when it first stores or reads a password.

// True when the keyring took the value.
using WriteKeyringEntry = bool (*)(const std::u16string& key, const std::u16string& value);
inline constexpr char kWriteKeyringEntrySymbol[] = "pelodek_keyring_write_v1";

// True with the value when the keyring holds the entry.
using ReadKeyringEntry = bool (*)(const std::u16string& key, std::u16string& value);
inline constexpr char kReadKeyringEntrySymbol[] = "pelodek_keyring_read_v1";
