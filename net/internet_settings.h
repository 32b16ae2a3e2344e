// SPDX-License-Identifier: GPL-3.0-or-later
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

// Reads the password from the store the first time it is needed; when it cannot be read, says why and
// returns false.
bool loadPassword(App& app);
// What the dialog shows when it opens; a password that cannot be read shows as an empty box.
InternetSettingsValues loadInternetSettings(App& app);
// OK: the seven values go into the store in one write, the password through the protected save, then into
// memory. A store failure throws Failure and leaves the store and memory as they were.
void saveInternetSettings(App& app, const InternetSettingsValues& v);
