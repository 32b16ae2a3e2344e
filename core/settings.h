// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

// The largest file opened when the settings do not say: a page fits in the edit box it was written for.
inline constexpr uintmax_t kDefaultMaxOpenBytes = 65000;

// The in-memory settings, read once at start-up and changed only by the dialogs that edit them.
struct Settings {
  std::u16string browser;      // the browser's command line
  std::u16string mailAddress;  // the address the mail tag links to
  std::u16string siteUrl;      // the online view puts the page's file name behind it
  std::u16string ftpServer;
  std::u16string ftpUser;
  std::u16string ftpPassword;
  std::u16string ftpRemoteDir;  // the server's folder the pages go into
  // The variable tags X and Y: the texts put before and behind the selection.
  std::u16string tagXPrefix;
  std::u16string tagXSuffix;
  std::u16string tagYPrefix;
  std::u16string tagYSuffix;
  // The password is read from the store when first needed, not at start-up: the keyring may ask to be
  // unlocked, and a password that cannot be read is told where it is needed.
  bool passwordLoaded = false;
  // Larger files are refused when opened; 0 opens any size.
  uintmax_t maxOpenBytes = kDefaultMaxOpenBytes;
};
