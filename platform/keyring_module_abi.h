// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The entries of the keyring module, the shared library that reaches the desktop's keyring through
// QtKeychain, so that the program loads QtKeychain only when it first stores or reads a password.

// How a call to the keyring ended.
enum class KeyringAnswer : int { Done = 0, Failed = 1, NoAnswer = 2 };

// How long a call waits for the keyring, a prompt of the keyring's own included, before it gives up.
inline constexpr int kKeyringAnswerMs = 30000;

using WriteKeyringEntry = KeyringAnswer (*)(const std::u16string& key, const std::u16string& value, int waitMs);
inline constexpr char kWriteKeyringEntrySymbol[] = "pelodek_keyring_write_v2";

// Done with the value when the keyring holds the entry.
using ReadKeyringEntry = KeyringAnswer (*)(const std::u16string& key, std::u16string& value, int waitMs);
inline constexpr char kReadKeyringEntrySymbol[] = "pelodek_keyring_read_v2";
