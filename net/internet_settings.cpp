#include "net/internet_settings.h"

#include "core/messages.h"

bool loadPassword(App& app) {
  Settings& s = app.settings;
  if (s.passwordLoaded) return true;
  try {
    s.strPasWd = app.store.getProtected(u"FTP", u"password", u"");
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
  return {s.strBrowser, s.strMail, s.strUrl, s.strServer, s.strUser, s.strPasWd, s.strRDir};
}

void saveInternetSettings(App& app, const InternetSettingsValues& v) {
  app.store.saveAll({{u"Browser", u"name", v.browser},
                     {u"E-mail", u"name", v.mail},
                     {u"URL", u"name", v.url},
                     {u"FTP", u"server", v.server},
                     {u"FTP", u"user", v.user},
                     {u"FTP", u"password", v.password, true},
                     {u"FTP", u"remotedir", v.remoteDir}});
  Settings& s = app.settings;
  s.strBrowser = v.browser;
  s.strMail = v.mail;
  s.strUrl = v.url;
  s.strServer = v.server;
  s.strUser = v.user;
  s.strPasWd = v.password;
  s.strRDir = v.remoteDir;
  s.passwordLoaded = true;
}
