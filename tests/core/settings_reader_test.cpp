// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/font_size_text.h"
#include "core/settings_keys.h"
#include "core/settings_reader.h"
#include "core/utf.h"
#include "net/internet_settings.h"
#include "support/test_app.h"

using namespace settings_keys;

namespace {

using Key = FakeSettingsStore::Key;

// Where each of the twelve text reads lands, in the order start-up reads them.
struct Target {
  Key key;
  // Returns a reference, so one entry serves both to put an old value in the field and to check
  // what the read left there.
  std::u16string& (*field)(App&);
};

// Built once on first use. Tests pick entries by index, so the same index must mean the same
// setting throughout a test.
const std::vector<Target>& targets() {
  static const std::vector<Target> all = {
      {keyOf(kBrowser), [](App& a) -> std::u16string& { return a.settings.browser; }},
      {keyOf(kMail), [](App& a) -> std::u16string& { return a.settings.mailAddress; }},
      {keyOf(kUrl), [](App& a) -> std::u16string& { return a.settings.siteUrl; }},
      {keyOf(kFtpServer), [](App& a) -> std::u16string& { return a.settings.ftpServer; }},
      {keyOf(kFtpUser), [](App& a) -> std::u16string& { return a.settings.ftpUser; }},
      {keyOf(kFtpRemoteDir), [](App& a) -> std::u16string& { return a.settings.ftpRemoteDir; }},
      {keyOf(kTagX1), [](App& a) -> std::u16string& { return a.settings.tagXPrefix; }},
      {keyOf(kTagX2), [](App& a) -> std::u16string& { return a.settings.tagXSuffix; }},
      {keyOf(kTagY1), [](App& a) -> std::u16string& { return a.settings.tagYPrefix; }},
      {keyOf(kTagY2), [](App& a) -> std::u16string& { return a.settings.tagYSuffix; }},
      {keyOf(kFontName), [](App& a) -> std::u16string& { return a.editorFont.name; }},
  };
  return all;
}

// Records the order of the reads and which of them were protected.
class RecordingStore : public FakeSettingsStore {
 public:
  // The read is noted before the base class answers, so it is on the list whatever the outcome.
  std::u16string get(const std::u16string& section, const std::u16string& key, const std::u16string& def) override {
    reads.push_back(section + u"/" + key);
    return FakeSettingsStore::get(section, key, def);
  }
  // Protected reads carry a prefix that tells them apart from plain ones. A key missing from
  // protectedValues falls back to the base class's get, called by its qualified name so that the
  // override above does not note the same read twice.
  std::u16string getProtected(const std::u16string& section, const std::u16string& key,
                              const std::u16string& def) override {
    reads.push_back(u"protected " + section + u"/" + key);
    const auto it = protectedValues.find({section, key});
    if (it != protectedValues.end()) return it->second;
    return FakeSettingsStore::get(section, key, def);
  }
  std::vector<std::u16string> reads;
};

}  // namespace

TEST(ReadSettings, EmptyStoreGivesEveryDefault) {
  TestApp t;
  // Values other than the defaults, so the checks below show that an empty store overwrites the
  // font instead of leaving it alone.
  t.app.editorFont.name = u"before";
  t.app.editorFont.size = 30;
  readSettings(t.app);
  const Settings& s = t.app.settings;
  EXPECT_EQ(s.browser, u"xdg-open");
  EXPECT_EQ(s.mailAddress, u"pelodek@example.com");
  EXPECT_EQ(s.siteUrl, u"");
  EXPECT_EQ(s.ftpServer, u"");
  EXPECT_EQ(s.ftpUser, u"");
  EXPECT_EQ(s.ftpPassword, u"");
  EXPECT_EQ(s.ftpRemoteDir, u"");
  EXPECT_EQ(s.tagXPrefix, u"<!--");
  EXPECT_EQ(s.tagXSuffix, u"-->");
  EXPECT_EQ(s.tagYPrefix, u"");
  EXPECT_EQ(s.tagYSuffix, u"");
  EXPECT_EQ(t.app.editorFont.name, u"ＭＳ ゴシック");
  EXPECT_EQ(t.app.editorFont.size, 11.0f);
  // Applying defaults does not write them back to the store.
  EXPECT_TRUE(t.store.writes.empty());
}

TEST(ReadSettings, TheBrowserIsDebiansChoiceWhereItExists) {
  for (const bool debian : {true, false}) {
    TestApp t;
    if (debian) t.launcher.executables = {u"sensible-browser", u"xdg-open"};
    readSettings(t.app);
    EXPECT_EQ(t.app.settings.browser, debian ? u"sensible-browser" : u"xdg-open");
  }
}

// Zero is a valid limit and surrounding spaces are ignored. A sign, a unit, an exponent, empty
// text or a number too large to hold gives 65000, the same as a missing key.
TEST(ReadSettings, TheOpenLimitIsACountOfBytesOrTheDefault) {
  const struct {
    std::u16string stored;
    uintmax_t limit;
  } cases[] = {{u"10485760", 10485760}, {u"0", 0},        {u" 200000 ", 200000}, {u"", 65000},
               {u"-1", 65000},          {u"10MB", 65000}, {u"1e6", 65000},       {u"99999999999999999999999", 65000}};
  for (const auto& c : cases) {
    TestApp t;
    t.store.values[keyOf(kMaxOpenBytes)] = c.stored;
    readSettings(t.app);
    EXPECT_EQ(t.app.settings.maxOpenBytes, c.limit) << toUtf8(c.stored);
  }
  TestApp absent;
  readSettings(absent.app);
  EXPECT_EQ(absent.app.settings.maxOpenBytes, 65000u);
}

// The password is read once, when first needed, not at start-up.
TEST(ReadSettings, ReadsEveryKeyInOrderAndThePasswordOnlyWhenNeeded) {
  TestApp t;
  RecordingStore store;
  // A second App over the recording store; the other services are borrowed from the test
  // application, which must outlive it.
  App app{Services{t.ui, store, t.clipboard, t.printer, t.launcher, t.ftp}};
  readSettings(app);
  const std::vector<std::u16string> expected = {
      u"Browser/name",  u"E-mail/name",       u"URL/name",          u"FTP/server",        u"FTP/user",
      u"FTP/remotedir", u"VariableTag/TagX1", u"VariableTag/TagX2", u"VariableTag/TagY1", u"VariableTag/TagY2",
      u"font/name",     u"font/size",         u"File/maxopenbytes"};
  EXPECT_EQ(store.reads, expected);
  store.protectedValues[keyOf(kFtpPassword)] = u"secret";
  EXPECT_TRUE(loadPassword(app));
  // The second call succeeds from the value already loaded, which is why the list grows by one
  // read and not two.
  EXPECT_TRUE(loadPassword(app));
  EXPECT_EQ(store.reads.size(), expected.size() + 1);
  EXPECT_EQ(store.reads.back(), u"protected FTP/password");
  EXPECT_EQ(app.settings.ftpPassword, u"secret");
}

TEST(ReadSettings, APasswordThatCannotBeReadIsToldAndStaysUnread) {
  TestApp t;
  t.store.failingReads.push_back(keyOf(kFtpPassword));
  EXPECT_FALSE(loadPassword(t.app));
  EXPECT_EQ(t.ui.messageTexts(), std::vector<std::u16string>{u"読み込みに失敗しました。"});
  // The flag stays false after a failure, so the next call reads again and can succeed once the
  // store answers.
  EXPECT_FALSE(t.app.settings.passwordLoaded);
  t.store.failingReads.clear();
  t.store.protectedValues[keyOf(kFtpPassword)] = u"secret";
  EXPECT_TRUE(loadPassword(t.app));
  EXPECT_EQ(t.app.settings.ftpPassword, u"secret");
}

TEST(ReadSettings, StoredValuesWinAndEmptyTextIsNoDefault) {
  TestApp t;
  // Every text is emptied first and the browser set afterwards; the other way round the loop would
  // wipe it. An empty stored prefix stays empty and does not become "<!--".
  for (const Target& target : targets()) t.store.values[target.key] = u"";
  t.store.values[keyOf(kBrowser)] = u"firefox";
  t.store.values[keyOf(kFontSize)] = u"10.5";
  readSettings(t.app);
  EXPECT_EQ(t.app.settings.browser, u"firefox");
  EXPECT_EQ(t.app.settings.tagXPrefix, u"");
  EXPECT_EQ(t.app.settings.tagXSuffix, u"");
  EXPECT_EQ(t.app.settings.mailAddress, u"");
  EXPECT_EQ(t.app.editorFont.name, u"");
  EXPECT_EQ(t.app.editorFont.size, 10.5f);
}

// Each read in turn fails: that value keeps what it held, every other one is still read.
TEST(ReadSettings, AFailedReadKeepsItsValueAndTheNextReadsGoOn) {
  for (size_t failing = 0; failing < targets().size(); ++failing) {
    SCOPED_TRACE(failing);
    TestApp t;
    for (const Target& target : targets()) {
      target.field(t.app) = u"old";
      t.store.values[target.key] = u"stored";
    }
    // The size is read after all the texts, so its change from 20 to 12 shows that reading goes on
    // even when the last text, the font name, fails.
    t.app.editorFont.size = 20;
    t.store.values[keyOf(kFontSize)] = u"12";
    t.store.failingReads.push_back(targets()[failing].key);
    readSettings(t.app);
    for (size_t i = 0; i < targets().size(); ++i) {
      EXPECT_EQ(targets()[i].field(t.app), i == failing ? u"old" : u"stored") << i;
    }
    EXPECT_EQ(t.app.editorFont.size, 12.0f);
  }
}

// A comma, a unit, full-width digits, nan and inf are all refused, and the size stays 14 instead
// of falling back to the default 11. The font name and tag stored beside it still arrive.
TEST(ReadSettings, ASizeThatIsNoNumberLeavesTheSize) {
  for (const std::u16string text : {u"abc", u"", u"10,5", u"12pt", u"nan", u"inf", u"１２"}) {
    SCOPED_TRACE(toUtf8(text));
    TestApp t;
    t.app.editorFont.size = 14;
    t.store.values[keyOf(kFontSize)] = text;
    t.store.values[keyOf(kFontName)] = u"IPAGothic";
    t.store.values[keyOf(kTagY2)] = u"</Y>";
    readSettings(t.app);
    EXPECT_EQ(t.app.editorFont.size, 14.0f);
    EXPECT_EQ(t.app.editorFont.name, u"IPAGothic");
    EXPECT_EQ(t.app.settings.tagYSuffix, u"</Y>");
  }
  TestApp t;
  t.app.editorFont.size = 14;
  // A read that fails is treated like unreadable text and keeps 14, whereas a missing key gives
  // the default size.
  t.store.failingReads.push_back(keyOf(kFontSize));
  readSettings(t.app);
  EXPECT_EQ(t.app.editorFont.size, 14.0f);
}

TEST(FontSizeText, FormatsWithAPointAndNoNeedlessDigits) {
  const std::vector<std::pair<float, std::u16string>> cases = {
      {11.0f, u"11"}, {10.5f, u"10.5"}, {12.0f, u"12"},     {8.25f, u"8.25"},    {10.1f, u"10.1"},
      {72.0f, u"72"}, {0.5f, u"0.5"},   {1638.0f, u"1638"}, {1638.5f, u"1638.5"}};
  // Each pair is checked both ways: the text must be short, yet parse back to exactly the same
  // float, as 10.1 does.
  for (const auto& [size, text] : cases) {
    EXPECT_EQ(formatFontSize(size), text) << size;
    EXPECT_EQ(parseFontSize(text), size) << toUtf8(text);
  }
}

// An empty optional stands for refused text. Outer spaces, one leading plus, an exponent and a
// bare trailing point are accepted, so "1e1" is 10 and "12." is 12. Text with anything left over,
// such as "1 2" or "0x10", is refused whole, and so is "1e99", which is beyond the range of a
// float.
TEST(FontSizeText, ParsesDecimalTextOnly) {
  const std::vector<std::pair<std::u16string, std::optional<float>>> cases = {
      {u"11", 11.0f}, {u" 10.5 ", 10.5f}, {u"+9", 9.0f}, {u"1e1", 10.0f}, {u"12.", 12.0f}, {u"10,5", {}},
      {u"", {}},      {u" ", {}},         {u"abc", {}},  {u"12pt", {}},   {u"inf", {}},    {u"nan", {}},
      {u"1e99", {}},  {u"0x10", {}},      {u"+-3", {}},  {u"１２", {}},   {u"1 2", {}}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(parseFontSize(text), expected) << toUtf8(text);
}
