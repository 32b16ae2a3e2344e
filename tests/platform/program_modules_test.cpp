// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/keyring_module_abi.h"
#include "platform/program_module.h"
#include "support/program_libraries.h"

// The keyring lives in a module: the program starts without QtKeychain, and the module has its entries
// where the program looks for it.
TEST(ProgramModules, QtKeychainComesOnlyWithTheKeyringModule) {
  const QByteArray needed = programLibraries();
  ASSERT_TRUE(needed.contains("libQt6Core")) << needed.constData();
  EXPECT_FALSE(needed.contains("libqt6keychain")) << needed.constData();

  for (const char* entry : {kWriteKeyringEntrySymbol, kReadKeyringEntrySymbol}) {
    SCOPED_TRACE(entry);
    EXPECT_NE(moduleEntry(moduleFile("pelodek-keyring.so"), entry), nullptr);
    EXPECT_EQ(moduleEntry("/nonexistent/pelodek-keyring.so", entry), nullptr);
  }
}
