// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings_reader.h"

#include <optional>

#include "core/font_size_text.h"
#include "core/reported.h"
#include "core/settings_keys.h"

using namespace settings_keys;

namespace {
// A count of bytes in decimal digits, spaces around it allowed; nullopt for anything else.
std::optional<uintmax_t> parseByteCount(const std::u16string& text) {
  const auto first = text.find_first_not_of(u' ');
  const auto last = text.find_last_not_of(u' ');
  // Empty text or spaces alone hold no digit; going on would index the text at npos.
  if (first == std::u16string::npos) return std::nullopt;
  uintmax_t value = 0;
  constexpr uintmax_t kMost = UINTMAX_MAX / 10;
  // Only the outer spaces are skipped: "  65000 " is read from index 2 to 6, while a space between
  // digits gives nullopt.
  for (size_t i = first; i <= last; ++i) {
    const char16_t c = text[i];
    if (c < u'0' || c > u'9' || value > kMost) return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}
}  // namespace

void readSettings(App& app) {
  SettingsStore& store = app.store;
  Settings& s = app.settings;
  quietly([&] {
    const std::u16string fallback =
        app.launcher.isExecutable(kBrowser.fallback) ? kBrowser.fallback : kBrowserWithoutDebian;
    // Calls get directly rather than kBrowser.read because the fallback is chosen at run time; a
    // stored browser still wins over both.
    s.browser = store.get(kBrowser.section, kBrowser.key, fallback);
  });
  quietly([&] { s.mailAddress = kMail.read(store); });
  quietly([&] { s.siteUrl = kUrl.read(store); });
  quietly([&] { s.ftpServer = kFtpServer.read(store); });
  quietly([&] { s.ftpUser = kFtpUser.read(store); });
  quietly([&] { s.ftpRemoteDir = kFtpRemoteDir.read(store); });
  quietly([&] { s.tagXPrefix = kTagX1.read(store); });
  quietly([&] { s.tagXSuffix = kTagX2.read(store); });
  quietly([&] { s.tagYPrefix = kTagY1.read(store); });
  quietly([&] { s.tagYSuffix = kTagY2.read(store); });
  quietly([&] { app.editorFont.name = kFontName.read(store); });
  quietly([&] {
    // Text that is no font size leaves the editor font's size as it was.
    if (const std::optional<float> size = parseFontSize(kFontSize.read(store))) app.editorFont.size = *size;
  });
  quietly([&] {
    // The test is whether a number was parsed, not whether it is nonzero: "0" is stored and lifts
    // the limit, while unreadable text keeps the limit already held.
    if (const std::optional<uintmax_t> limit = parseByteCount(kMaxOpenBytes.read(store))) s.maxOpenBytes = *limit;
  });
}
