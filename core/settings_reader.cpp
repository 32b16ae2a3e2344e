#include "core/settings_reader.h"

#include <optional>

#include "core/font_size_text.h"
#include "core/reported.h"
#include "core/settings_keys.h"

using namespace settings_keys;

void readSettings(App& app) {
  SettingsStore& store = app.store;
  Settings& s = app.settings;
  quietly([&] {
    const std::u16string fallback =
        app.launcher.isExecutable(kBrowser.fallback) ? kBrowser.fallback : kBrowserWithoutDebian;
    s.strBrowser = store.get(kBrowser.section, kBrowser.key, fallback);
  });
  quietly([&] { s.strMail = kMail.read(store); });
  quietly([&] { s.strUrl = kUrl.read(store); });
  quietly([&] { s.strServer = kFtpServer.read(store); });
  quietly([&] { s.strUser = kFtpUser.read(store); });
  quietly([&] { s.strRDir = kFtpRemoteDir.read(store); });
  quietly([&] { s.strTagX1 = kTagX1.read(store); });
  quietly([&] { s.strTagX2 = kTagX2.read(store); });
  quietly([&] { s.strTagY1 = kTagY1.read(store); });
  quietly([&] { s.strTagY2 = kTagY2.read(store); });
  quietly([&] { app.editorFont.name = kFontName.read(store); });
  quietly([&] {
    if (const std::optional<float> size = parseFontSize(kFontSize.read(store))) app.editorFont.size = *size;
  });
}
