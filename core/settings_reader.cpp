#include "core/settings_reader.h"

#include <optional>

#include "core/font_size_text.h"
#include "core/reported.h"
#include "core/settings_keys.h"

using namespace settings_keys;

void readSettings(App& app) {
  SettingsStore& store = app.store;
  Settings& s = app.settings;
  quietly([&] { s.strBrowser = store.get(kSectionBrowser, kKeyName, kDefaultBrowser); });
  quietly([&] { s.strMail = store.get(kSectionMail, kKeyName, kDefaultMail); });
  quietly([&] { s.strUrl = store.get(kSectionUrl, kKeyName, u""); });
  quietly([&] { s.strServer = store.get(kSectionFtp, kKeyServer, u""); });
  quietly([&] { s.strUser = store.get(kSectionFtp, kKeyUser, u""); });
  quietly([&] { s.strRDir = store.get(kSectionFtp, kKeyRemoteDir, u""); });
  quietly([&] { s.strTagX1 = store.get(kSectionVariableTag, kKeyTagX1, kDefaultTagX1); });
  quietly([&] { s.strTagX2 = store.get(kSectionVariableTag, kKeyTagX2, kDefaultTagX2); });
  quietly([&] { s.strTagY1 = store.get(kSectionVariableTag, kKeyTagY1, u""); });
  quietly([&] { s.strTagY2 = store.get(kSectionVariableTag, kKeyTagY2, u""); });
  quietly([&] { app.editorFont.name = store.get(kSectionFont, kKeyName, kDefaultFontName); });
  quietly([&] {
    if (const std::optional<float> size = parseFontSize(store.get(kSectionFont, kKeySize, kDefaultFontSizeText))) {
      app.editorFont.size = *size;
    }
  });
}
