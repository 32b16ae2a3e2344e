#pragma once
#include <string>

#include "core/app.h"

// The seven boxes of the Internet settings dialog, as typed.
struct InternetSettingsValues {
  std::u16string browser;
  std::u16string mail;
  std::u16string url;
  std::u16string server;
  std::u16string user;
  std::u16string password;
  std::u16string remoteDir;
};

// What the dialog shows when it opens.
InternetSettingsValues loadInternetSettings(const App& app);
// OK: the values go into memory first, then into the store, the password through the protected save.
// Store failures throw Failure.
void saveInternetSettings(App& app, const InternetSettingsValues& v);
