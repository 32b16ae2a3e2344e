#include "net/internet_settings.h"

InternetSettingsValues loadInternetSettings(const App& app) {
  const Settings& s = app.settings;
  return {s.strBrowser, s.strMail, s.strUrl, s.strServer, s.strUser, s.strPasWd, s.strRDir};
}

void saveInternetSettings(App& app, const InternetSettingsValues& v) {
  Settings& s = app.settings;
  s.strBrowser = v.browser;
  s.strMail = v.mail;
  s.strUrl = v.url;
  s.strServer = v.server;
  s.strUser = v.user;
  s.strPasWd = v.password;
  s.strRDir = v.remoteDir;

  SettingsStore& store = app.store;
  store.save(u"Browser", u"name", s.strBrowser);
  store.save(u"E-mail", u"name", s.strMail);
  store.save(u"URL", u"name", s.strUrl);
  store.save(u"FTP", u"server", s.strServer);
  store.save(u"FTP", u"user", s.strUser);
  store.saveProtected(u"FTP", u"password", s.strPasWd);
  store.save(u"FTP", u"remotedir", s.strRDir);
}
