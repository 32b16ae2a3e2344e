#pragma once
#include <cstdint>
#include <string>

// The largest file opened when the settings do not say: a page fits in the edit box it was written for.
inline constexpr uintmax_t kDefaultMaxOpenBytes = 65000;

// The in-memory settings, read once at start-up and changed only by the dialogs that edit them.
struct Settings {
  std::u16string strBrowser;
  std::u16string strMail;
  std::u16string strUrl;
  std::u16string strServer;
  std::u16string strUser;
  std::u16string strPasWd;
  std::u16string strRDir;
  std::u16string strTagX1;
  std::u16string strTagX2;
  std::u16string strTagY1;
  std::u16string strTagY2;
  // The password is read from the store when first needed, not at start-up: the keyring may ask to be
  // unlocked, and a password that cannot be read is told where it is needed.
  bool passwordLoaded = false;
  // Larger files are refused when opened; 0 opens any size.
  uintmax_t maxOpenBytes = kDefaultMaxOpenBytes;
};
