#include "core/settings_reader.h"

#include <exception>
#include <optional>

#include "core/font_size_text.h"
#include "core/settings_keys.h"

namespace {

using namespace settings_keys;

// One read of start-up: a failure keeps the value the target held and lets the next read go on.
template <class Read>
void readStep(Read read) {
  try {
    read();
  } catch (const std::exception&) {
  }
}

}  // namespace

void readSettings(App& app) {
  SettingsStore& store = app.store;
  Settings& s = app.settings;
  readStep([&] { s.strBrowser = store.get(kSectionBrowser, kKeyName, kDefaultBrowser); });
  readStep([&] { s.strMail = store.get(kSectionMail, kKeyName, kDefaultMail); });
  readStep([&] { s.strUrl = store.get(kSectionUrl, kKeyName, u""); });
  readStep([&] { s.strServer = store.get(kSectionFtp, kKeyServer, u""); });
  readStep([&] { s.strUser = store.get(kSectionFtp, kKeyUser, u""); });
  readStep([&] { s.strRDir = store.get(kSectionFtp, kKeyRemoteDir, u""); });
  readStep([&] { s.strTagX1 = store.get(kSectionVariableTag, kKeyTagX1, kDefaultTagX1); });
  readStep([&] { s.strTagX2 = store.get(kSectionVariableTag, kKeyTagX2, kDefaultTagX2); });
  readStep([&] { s.strTagY1 = store.get(kSectionVariableTag, kKeyTagY1, u""); });
  readStep([&] { s.strTagY2 = store.get(kSectionVariableTag, kKeyTagY2, u""); });
  readStep([&] { app.editorFont.name = store.get(kSectionFont, kKeyName, kDefaultFontName); });
  readStep([&] {
    if (const std::optional<float> size = parseFontSize(store.get(kSectionFont, kKeySize, kDefaultFontSizeText))) {
      app.editorFont.size = *size;
    }
  });
}
