// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "commands/options_help.h"
#include "core/failure.h"
#include "core/settings_keys.h"
#include "support/test_app.h"

using namespace settings_keys;

// Drives the option and help menu commands against fakes and checks which dialogs, settings
// writes, program starts and messages come out. prcOpt takes the calling pad, or nullptr when the
// main window's menu was used, and prcHlp takes only the command. Failures thrown by the settings
// store or the launcher are expected to end as messages that name the routine, not to reach the
// caller.
TEST(Options, ToolbarToggleFlipsStripAndOnlyTheCallingMenusMark) {
  TestApp t;
  FakePad& pad = t.openPad();
  prcOpt(t.app, &pad, OptionCommand::Toolbar);
  EXPECT_FALSE(t.ui.toolbar);
  prcOpt(t.app, &pad, OptionCommand::Toolbar);
  EXPECT_TRUE(t.ui.toolbar);
  prcOpt(t.app, nullptr, OptionCommand::Toolbar);
  EXPECT_FALSE(t.ui.toolbar);
  const std::vector<std::pair<PadWindow*, bool>> marks = {{&pad, false}, {&pad, true}, {nullptr, false}};
  EXPECT_EQ(t.ui.checkMarks, marks);
}

// The two cast values belong to no dialog entry, and they must pass without a dialog or a message.
TEST(Options, DialogEntriesShowTheirDialogs) {
  TestApp t;
  prcOpt(t.app, nullptr, OptionCommand::InternetSettings);
  prcOpt(t.app, nullptr, OptionCommand::VariableTags);
  prcOpt(t.app, nullptr, static_cast<OptionCommand>(4));
  prcHlp(t.app, HelpCommand::Version);
  prcHlp(t.app, static_cast<HelpCommand>(0));
  EXPECT_EQ(t.ui.shownDialogs, (std::vector<Dialog>{Dialog::Net, Dialog::Tag, Dialog::Ver}));
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST(Options, ConfirmedFontIsKeptAndStoredNameFirst) {
  TestApp t;
  // Set apart from the defaults, so that taking over the whole answer instead of only what the
  // dialog offers would lose them.
  t.app.editorFont.underline = true;
  t.app.editorFont.color = 0xFF0000;
  t.commonDialog.fontAnswer = EditorFont{u"ＭＳ Ｐゴシック", 10.5f, true, true, false, 0};
  prcOpt(t.app, nullptr, OptionCommand::Font);

  ASSERT_EQ(t.commonDialog.fontsOffered.size(), 1u);
  EXPECT_EQ(t.commonDialog.fontsOffered[0].name, EditorFont{}.name);  // opens on the current font
  EXPECT_EQ(t.app.editorFont.name, u"ＭＳ Ｐゴシック");
  EXPECT_FLOAT_EQ(t.app.editorFont.size, 10.5f);
  EXPECT_TRUE(t.app.editorFont.bold);
  EXPECT_TRUE(t.app.editorFont.underline);  // not offered by the dialog, so kept
  EXPECT_EQ(t.app.editorFont.color, 0xFF0000u);
  // The list is compared in order: name before size, and nothing else is written.
  const std::vector<FakeSettingsStore::Key> writes = {keyOf(kFontName), keyOf(kFontSize)};
  EXPECT_EQ(t.store.writes, writes);
  const FakeSettingsStore::Key size = keyOf(kFontSize);
  EXPECT_EQ(t.store.values[size], u"10.5");
}

// No answer is set in the fake dialog, which makes it act as cancelled.
TEST(Options, CancelledFontChangesNothingAndSaysNothing) {
  TestApp t;
  const EditorFont before = t.app.editorFont;
  prcOpt(t.app, nullptr, OptionCommand::Font);
  EXPECT_EQ(t.app.editorFont.name, before.name);
  EXPECT_TRUE(t.store.writes.empty());
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST(Options, FailuresNameTheirRoutine) {
  TestApp t;
  // Fails at the first write, which the font command reaches only after the dialog was confirmed.
  class FailingStore : public FakeSettingsStore {
    void save(const std::u16string&, const std::u16string&, const std::u16string&) override {
      throw Failure(u"書き込めません。");
    }
  } store;
  // The services are handed over when an App is built, so the failing store needs an App of its
  // own beside the one in t.
  App app{Services{t.ui, store, t.clipboard, t.printer, t.launcher, t.ftp}, "/nonexistent"};
  t.commonDialog.fontAnswer = EditorFont{};
  prcOpt(app, nullptr, OptionCommand::Font);
  t.launcher.fail = true;
  t.launcher.executables = {u"xdg-open"};
  app.settings.browser = u"xdg-open";
  prcHlp(app, HelpCommand::HtmlExamples);
  ASSERT_EQ(t.ui.messages.size(), 2u);
  EXPECT_EQ(t.ui.messages[0].text, u"書き込めません。(in prcOpt)");
  // Only the ending is compared, because the text in front comes from the launcher's failure; "(in
  // prcHlp)" is 11 characters long.
  EXPECT_EQ(t.ui.messages[1].text.substr(t.ui.messages[1].text.size() - 11), u"(in prcHlp)");
  EXPECT_EQ(t.ui.messages[1].caption, u"Pelodek");
}

TEST(Help, ExamplesOpenInTheBrowserFromTheProgramFolder) {
  TestApp t;
  t.app.settings.browser = u"xdg-open";
  t.launcher.executables = {u"xdg-open"};
  prcHlp(t.app, HelpCommand::HtmlExamples);
  ASSERT_EQ(t.launcher.starts.size(), 1u);
  EXPECT_EQ(t.launcher.starts[0].program, u"xdg-open");
  // The path is one argument of its own, so a space in the program folder could not split it.
  EXPECT_EQ(t.launcher.starts[0].arguments, std::vector<std::u16string>{u"/nonexistent-program-folder/PelodekEx.html"});
}

// The minor number is padded to two digits: 5 gives "2.05", which keeps it apart from 2.50.
TEST(Help, VersionText) {
  EXPECT_EQ(versionText(kVersionMajor, kVersionMinor), u"Ver 2.21");
  EXPECT_EQ(versionText(2, 5), u"Ver 2.05");
}
