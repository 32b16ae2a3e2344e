// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/settings_store.h"

// One stored setting: section and key spelled as the store holds them, the value used when the key is
// missing, and whether the value goes through the protected read and write.
struct SettingKey {
  const char16_t* section;
  const char16_t* key;
  const char16_t* fallback = u"";
  bool isProtected = false;

  std::u16string read(SettingsStore& store) const {
    return isProtected ? store.getProtected(section, key, fallback) : store.get(section, key, fallback);
  }
  void save(SettingsStore& store, const std::u16string& value) const {
    if (isProtected)
      store.saveProtected(section, key, value);
    else
      store.save(section, key, value);
  }
  SettingsEntry entry(const std::u16string& value) const { return {section, key, value, isProtected}; }
};

// Every setting the program stores.
namespace settings_keys {

// Debian's choice of web browser ($BROWSER, else the x-www-browser alternative); xdg-open would open a page
// in whatever handles HTML files, often an editor. readSettings falls back to xdg-open where it is missing.
inline constexpr SettingKey kBrowser{u"Browser", u"name", u"sensible-browser"};
inline constexpr char16_t kBrowserWithoutDebian[] = u"xdg-open";
inline constexpr SettingKey kMail{u"E-mail", u"name", u"pelodek@example.com"};
inline constexpr SettingKey kUrl{u"URL", u"name"};
inline constexpr SettingKey kFtpServer{u"FTP", u"server"};
inline constexpr SettingKey kFtpUser{u"FTP", u"user"};
inline constexpr SettingKey kFtpPassword{u"FTP", u"password", u"", true};
inline constexpr SettingKey kFtpRemoteDir{u"FTP", u"remotedir"};
inline constexpr SettingKey kTagX1{u"VariableTag", u"TagX1", u"<!--"};
inline constexpr SettingKey kTagX2{u"VariableTag", u"TagX2", u"-->"};
inline constexpr SettingKey kTagY1{u"VariableTag", u"TagY1"};
inline constexpr SettingKey kTagY2{u"VariableTag", u"TagY2"};
inline constexpr SettingKey kFontName{u"font", u"name", u"ＭＳ ゴシック"};
inline constexpr SettingKey kFontSize{u"font", u"size", u"11"};
// The largest file opened, in bytes; 0 for no limit.
inline constexpr SettingKey kMaxOpenBytes{u"File", u"maxopenbytes", u"65000"};
// The current folder when the program last closed.
inline constexpr SettingKey kLastFolder{u"LastFolder", u"name"};
// The height in pixels of the HTML check's results panel.
inline constexpr SettingKey kHtmlCheckPanelHeight{u"HtmlCheck", u"panelheight", u"180"};

}  // namespace settings_keys
