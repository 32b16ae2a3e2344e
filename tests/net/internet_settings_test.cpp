// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/settings_keys.h"
#include "core/utf.h"
#include "net/internet_settings.h"
#include "support/test_app.h"

using namespace settings_keys;

TEST(InternetSettings, OkSetsMemoryThenSavesInOrderThePasswordProtected) {
  TestApp t;
  // The values are filled by position: browser, mail, address, server, user, password, remote
  // folder. The blanks around the password must survive, as they may belong to it.
  const InternetSettingsValues v{u"/opt/My Browser/browser",
                                 u"hanako@example.com",
                                 u"http://example.com/~h/",
                                 u"ftp.example.com",
                                 u"hanako",
                                 u" 秘密 ",
                                 u"/www"};
  saveInternetSettings(t.app, v);
  const Settings& s = t.app.settings;
  EXPECT_EQ((std::vector<std::u16string>{s.browser, s.mailAddress, s.siteUrl, s.ftpServer, s.ftpUser, s.ftpPassword,
                                         s.ftpRemoteDir}),
            (std::vector<std::u16string>{v.browser, v.mail, v.url, v.server, v.user, v.password, v.remoteDir}));
  using Key = FakeSettingsStore::Key;
  // Settings are written in the order of the fields, with the password in its place between user
  // and folder although it goes to the protected store.
  EXPECT_EQ(t.store.writes, (std::vector<Key>{keyOf(kBrowser), keyOf(kMail), keyOf(kUrl), keyOf(kFtpServer),
                                              keyOf(kFtpUser), keyOf(kFtpPassword), keyOf(kFtpRemoteDir)}));
  EXPECT_EQ(t.store.protectedValues.at(keyOf(kFtpPassword)), u" 秘密 ");
  // The password must not turn up among the plain values, not even as an empty entry.
  EXPECT_EQ(t.store.values.count(keyOf(kFtpPassword)), 0u);
  EXPECT_EQ(t.store.values.at(keyOf(kFtpRemoteDir)), u"/www");

  // Empty fields are written too, so clearing a box really clears the stored setting. The password
  // changes from " 秘密 " to empty and is therefore written as well.
  saveInternetSettings(t.app, {});
  for (const auto& [key, value] : t.store.values) EXPECT_EQ(value, u"") << toUtf8(key.second);
  // Seven settings less the protected password leave six plain ones.
  EXPECT_EQ(t.store.values.size(), 6u);
  EXPECT_EQ(t.store.protectedValues.at(keyOf(kFtpPassword)), u"");
  EXPECT_EQ(t.app.settings.browser, u"");
}

TEST(InternetSettings, TheDialogOpensWithTheValuesInMemory) {
  TestApp t;
  // Filled by position, with a different text in each place, so that two swapped fields would
  // show; only the first seven belong to the dialog.
  t.app.settings = {u"b", u"m", u"u", u"s", u"us", u"p", u"d", u"x1", u"x2", u"y1", u"y2", true};
  const InternetSettingsValues v = loadInternetSettings(t.app);
  EXPECT_EQ((std::vector<std::u16string>{v.browser, v.mail, v.url, v.server, v.user, v.password, v.remoteDir}),
            (std::vector<std::u16string>{u"b", u"m", u"u", u"s", u"us", u"p", u"d"}));
}

// Not read at start-up: opening the dialog reads it, and one that cannot be read is told, the box empty.
TEST(InternetSettings, TheDialogReadsThePasswordWhenItWasNotReadYet) {
  TestApp t;
  t.store.protectedValues[keyOf(kFtpPassword)] = u"stored";
  EXPECT_EQ(loadInternetSettings(t.app).password, u"stored");
  TestApp failing;
  // Makes just this key fail, so the message below can come only from reading the password.
  failing.store.failingReads.push_back(keyOf(kFtpPassword));
  EXPECT_EQ(loadInternetSettings(failing.app).password, u"");
  EXPECT_EQ(failing.ui.messageTexts(), std::vector<std::u16string>{u"読み込みに失敗しました。"});
}

// Writing the same password again would ask the keyring, which may prompt for nothing.
TEST(InternetSettings, OkWritesThePasswordOnlyWhenItChanged) {
  TestApp t;
  t.app.settings.ftpPassword = u"pw";
  // Without this the application would not know that "pw" is what is stored, and could not tell
  // that it is unchanged.
  t.app.settings.passwordLoaded = true;
  InternetSettingsValues v{u"b", u"m", u"u", u"s", u"us", u"pw", u"d"};
  saveInternetSettings(t.app, v);
  // Seven settings less the unchanged password; the other six are written whether or not they
  // differ.
  EXPECT_EQ(t.store.writes.size(), 6u);
  EXPECT_EQ(t.store.protectedValues.count(keyOf(kFtpPassword)), 0u);
  // A change of the password alone is enough to have it written and kept in memory.
  v.password = u"pw2";
  saveInternetSettings(t.app, v);
  EXPECT_EQ(t.store.protectedValues.at(keyOf(kFtpPassword)), u"pw2");
  EXPECT_EQ(t.app.settings.ftpPassword, u"pw2");
}
