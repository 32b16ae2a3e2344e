// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/internet_settings.h"

#include "core/messages.h"
#include "core/settings_keys.h"

using namespace settings_keys;

// Moves the Internet settings between the store, memory and the dialog. The password is read apart
// from the rest: loadPassword fetches it once and then sets passwordLoaded, while a failed read
// leaves the flag unset, so the next call tries again. Saving writes the store before memory and
// sets the same flag.
bool loadPassword(App& app) {
  Settings& s = app.settings;
  if (s.passwordLoaded) return true;
  try {
    s.ftpPassword = kFtpPassword.read(app.store);
  } catch (const Failure& f) {
    showMessage(app, f.description());
    return false;
  }
  s.passwordLoaded = true;
  return true;
}

InternetSettingsValues loadInternetSettings(App& app) {
  loadPassword(app);
  const Settings& s = app.settings;
  return {s.browser, s.mailAddress, s.siteUrl, s.ftpServer, s.ftpUser, s.ftpPassword, s.ftpRemoteDir};
}

void saveInternetSettings(App& app, const InternetSettingsValues& v) {
  Settings& s = app.settings;
  std::vector<SettingsEntry> entries{kBrowser.entry(v.browser), kMail.entry(v.mail),
                                     kUrl.entry(v.url),         kFtpServer.entry(v.server),
                                     kFtpUser.entry(v.user),    kFtpRemoteDir.entry(v.remoteDir)};
  // The store keeps an unchanged password as it is: writing it again would ask the keyring, which may
  // prompt the user for nothing.
  if (!s.passwordLoaded || v.password != s.ftpPassword) {
    // Inserted before the last entry, which puts the password between user and remote folder.
    entries.insert(entries.end() - 1, kFtpPassword.entry(v.password));
  }
  app.store.saveAll(entries);
  if (const std::u16string notice = app.store.takeNotice(); !notice.empty()) showMessage(app, notice);
  s.browser = v.browser;
  s.mailAddress = v.mail;
  s.siteUrl = v.url;
  s.ftpServer = v.server;
  s.ftpUser = v.user;
  s.ftpPassword = v.password;
  s.ftpRemoteDir = v.remoteDir;
  // Memory now holds the confirmed password, so loadPassword need not read the store again.
  s.passwordLoaded = true;
}
