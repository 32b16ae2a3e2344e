// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>

#include "commands/tool_buttons.h"
#include "core/failure.h"
#include "net/browser.h"
#include "support/test_app.h"

// Checks how the browser setting becomes a started program with arguments, and how the tool
// buttons and the examples command hand pages to it. Tables of cases exercise the plain functions:
// the last component of a path, the split of the setting, and the question whether a setting leads
// back to this program. The BrowserCommands fixture runs the same path from the commands down,
// with a fake launcher that records starts and a fake UI that records messages and plays back
// queued answers. A failure below a tool button has to surface as a message and not as a start.
TEST(LwrPrt, LastComponentOfAPath) {
  const struct {
    std::u16string path, last;
  } cases[] = {
      {u"/site/index.html", u"index.html"},
      {u"/site/", u"site"},
      {u"/", u""},
      {u"index.html", u"index.html"},
      {u"", u""},
      {u"/site//", u""},
      {u"site\\sub\\c.html", u"site\\sub\\c.html"},  // a backslash is no separator here
      {u"/home/花子/My ページ.html", u"My ページ.html"},
      {u"無題_3", u"無題_3"},
  };
  // The rows fit a rule that drops one trailing slash and then takes what follows the last one:
  // "/site/" gives "site", while "/site//" still ends in a slash after the drop and gives nothing.
  for (const auto& c : cases) EXPECT_EQ(lastPathPart(c.path), c.last) << toUtf8(c.path);
}

// The split tries the longest candidate first. For "/opt/My Browser/run --private" the whole text
// is no executable, so the cut moves left to the last blank, where "/opt/My Browser/run" is found
// before "/opt/My" gets a turn. The rest is split at blanks, runs of blanks count as one, and
// quotes hold an argument together.
TEST(SplitBrowserCommand, StartsExactlyTheProgramAndArgumentsTheUserMeant) {
  FakeLauncher launcher;
  launcher.executables = {u"/opt/My", u"/opt/My Browser/run", u"/opt/My Browser/browser", u"firefox", u"/usr/bin/x y"};
  // Blanks, a dollar sign, quotes and shell operators in the page must come back unchanged as one
  // last argument, because nothing here may be expanded or split the way a shell would do it.
  const std::u16string page = u"/home/u/my docs/ページ $HOME;'x' && rm.html";
  const struct {
    std::u16string browser;
    std::u16string program;
    std::vector<std::u16string> arguments;
  } cases[] = {
      // "/opt/My" is planted; the whole setting, then the longest part, always win over it.
      {u"/opt/My Browser/browser", u"/opt/My Browser/browser", {page}},
      {u"/opt/My Browser/run --private", u"/opt/My Browser/run", {u"--private", page}},
      {u"/opt/My Browser/browser --new  -x", u"/opt/My Browser/browser", {u"--new", u"-x", page}},
      {u"\"/opt/My Browser/run\" --private", u"/opt/My Browser/run", {u"--private", page}},
      {u"\"/opt/My Browser/run\"", u"/opt/My Browser/run", {page}},
      {u"\"firefox\" --profile \"/tmp/a b\" -P", u"firefox", {u"--profile", u"/tmp/a b", u"-P", page}},
      {u"firefox", u"firefox", {page}},
      {u"firefox --private-window", u"firefox", {u"--private-window", page}},
      {u"/usr/bin/x y -a", u"/usr/bin/x y", {u"-a", page}},
      // Only a program that exists is started: the planted prefix is what the setting names here.
      {u"/opt/My Documents/run", u"/opt/My", {u"Documents/run", page}},
  };
  for (const auto& c : cases) {
    const BrowserStart s = splitBrowserCommand(launcher, c.browser, page);
    EXPECT_EQ(s.program, c.program) << toUtf8(c.browser);
    EXPECT_EQ(s.arguments, c.arguments) << toUtf8(c.browser);
  }
}

// A name counts only up to a blank, so "firefoxx" does not match "firefox", and a leading blank is
// not skipped. A quoted program is taken literally: it must have its closing quote with no text
// stuck to it, and it is never shortened, so "/opt/My Browser/run" in quotes fails although
// "/opt/My" exists.
TEST(SplitBrowserCommand, NoProgramInTheSettingIsAFailure) {
  FakeLauncher launcher;
  launcher.executables = {u"firefox", u"/opt/My"};
  for (const std::u16string& browser :
       std::vector<std::u16string>{u"", u" ", u" firefox", u"nosuch --flag", u"firefoxx", u"\"\"", u"\"firefox",
                                   u"\"firefox\"x", u"\"/opt/My Browser/run\" --private", u"\"nosuch\" firefox"}) {
    try {
      splitBrowserCommand(launcher, browser, u"/a.html");
      // Reached only when the call returned without throwing; the setting is printed to show which
      // row it was.
      ADD_FAILURE() << toUtf8(browser);
    } catch (const Failure& f) {
      EXPECT_EQ(f.description(), u"ファイルが見つかりません。");
    }
  }
}

// The browser path holds a blank and is the sole executable, so a start in these tests succeeds
// only if the whole setting is taken as the program.
struct BrowserCommands : ::testing::Test {
  TestApp t;
  void SetUp() override {
    t.app.settings.browser = u"/opt/My Browser/browser";
    t.launcher.executables = {u"/opt/My Browser/browser"};
  }
  // Joins the arguments of all starts in order and checks the program of each on the way. Two
  // starts with one argument each look the same here as one start with two, so tests that care
  // must look at the starts themselves.
  std::vector<std::u16string> startedArguments() {
    std::vector<std::u16string> all;
    for (const auto& s : t.launcher.starts) {
      EXPECT_EQ(s.program, u"/opt/My Browser/browser");
      all.insert(all.end(), s.arguments.begin(), s.arguments.end());
    }
    return all;
  }
};

TEST_F(BrowserCommands, ColourSampleAndExamplesNameTheProgramFolder) {
  // The blank in the folder shows that each file name reaches the browser as a single argument.
  t.app.programFolder = "/usr/share/my pelodek";
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::ColourSample);
  openHtmlExamples(t.app);
  EXPECT_EQ(startedArguments(), (std::vector<std::u16string>{u"/usr/share/my pelodek/PelodekCl.html",
                                                             u"/usr/share/my pelodek/PelodekEx.html"}));
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(BrowserCommands, OnlineViewAppendsTheLastComponentToTheHomePage) {
  const struct {
    std::u16string url, file, argument;
  } cases[] = {
      {u"http://example.com/~u/", u"/site/index.html", u"http://example.com/~u/index.html"},
      {u"http://example.com/~u", u"/site/index.html", u"http://example.com/~uindex.html"},
      {u"http://example.com/", u"", u"http://example.com/無題_1"},  // untitled: its title
      {u"", u"/site/top page.html", u"top page.html"},
  };
  for (const auto& c : cases) {
    // Each row needs its own application, because the launcher keeps earlier starts and the
    // untitled row expects the number 1 in its title.
    TestApp fresh;
    fresh.app.settings.browser = u"xdg-open";
    // No handler for text/html is planted, so xdg-open does not count as leading back to this
    // program and may start.
    fresh.launcher.executables = {u"xdg-open"};
    fresh.app.settings.siteUrl = c.url;
    FakePad& pad = fresh.openPad();
    // A row without a file leaves the pad untitled, which makes its title the last component.
    if (!c.file.empty()) fresh.setFile(pad, c.file);
    imgTol_Click(fresh.app, fresh.features.tagLists, ToolCommand::OnlineView);
    ASSERT_EQ(fresh.launcher.starts.size(), 1u);
    EXPECT_EQ(fresh.launcher.starts[0].arguments, std::vector<std::u16string>{c.argument});
    EXPECT_TRUE(fresh.ui.messages.empty());
    EXPECT_TRUE(fresh.commonDialog.shown.empty());  // no save
  }
}

TEST_F(BrowserCommands, OfflineViewAsksFirstAndCancelDoesNothing) {
  t.setFile(t.openPad(u"<HTML>"), u"/site/index.html");
  // The queued answer replaces the OK that the fake gives when nothing is queued, as the next test
  // relies on.
  t.ui.answers = {MsgResult::Cancel};
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::OfflineView);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_EQ(t.ui.messages[0].text, u"ｱｸﾃｨﾌﾞな文書を保存後、ｵﾌﾗｲﾝ表示を行います。");
  EXPECT_EQ(t.ui.messages[0].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(t.ui.messages[0].icon, MsgIcon::None);
  EXPECT_EQ(t.ui.messages[0].caption, u"Pelodek");
  EXPECT_TRUE(t.commonDialog.shown.empty());
  EXPECT_TRUE(t.launcher.starts.empty());
}

TEST_F(BrowserCommands, OfflineViewAfterACancelledSaveShowsTheEarlierFile) {
  t.setFile(t.openPad(u"<HTML>"), u"/site/my page.html");
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::OfflineView);  // OK, then the save dialog answers Cancel
  EXPECT_EQ(startedArguments(), std::vector<std::u16string>{u"/site/my page.html"});
  // Only the first message is compared, so the cancelled save is free to add messages after it.
  ASSERT_FALSE(t.ui.messages.empty());
  EXPECT_EQ(t.ui.messages[0].text, u"ｱｸﾃｨﾌﾞな文書を保存後、ｵﾌﾗｲﾝ表示を行います。");
}

// Two different causes end in the same handler: the launcher refuses the start, then the setting
// names no program. imgTol_Click catches both and adds its own name to the text.
TEST_F(BrowserCommands, AFailedStartIsReportedByTheToolButtons) {
  t.setFile(t.openPad(), u"/site/index.html");
  t.launcher.fail = true;
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::OnlineView);
  t.launcher.fail = false;
  t.app.settings.browser = u"";
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::ColourSample);
  EXPECT_EQ(t.ui.messageTexts(), (std::vector<std::u16string>{u"プログラムを起動できません。(in imgTol_click)",
                                                              u"ファイルが見つかりません。(in imgTol_click)"}));
  // The setting is still empty here. Unlike the button handler, openHtmlExamples lets the Failure
  // through, so its caller has to catch it.
  EXPECT_THROW(openHtmlExamples(t.app), Failure);
}

TEST(ToolButtons, StyleSheetDialogAndUnknownIndices) {
  TestApp t;
  t.openPad(u"<B>x</B>");
  // Indices below, just past and far beyond the known buttons must fall through without a message,
  // dialog, start or upload.
  for (int index : {-1, 7, 100}) imgTol_Click(t.app, t.features.tagLists, static_cast<ToolCommand>(index));
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_TRUE(t.ui.shownDialogs.empty());
  EXPECT_TRUE(t.launcher.starts.empty());
  EXPECT_TRUE(t.ftp.requests.empty());
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::StyleSheet);
  EXPECT_EQ(t.ui.shownDialogs, std::vector<Dialog>{Dialog::Stl1});
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::StripTags);
  EXPECT_EQ(t.ui.activePad()->txtPad().Text(), u"x");
}

TEST(StartsThisProgram, FollowsTheDesktopOpenersToThisProgram) {
  const struct {
    const char* what;
    std::u16string program;
    // Three maps feed the fake launcher: links leads from a name to the file behind it, variables
    // holds the environment, and handlers leads from a MIME type to a desktop entry.
    std::map<std::u16string, std::u16string> links, variables, handlers;
    bool itself;
  } cases[] = {
      {"its own path", u"/usr/bin/pelodek", {}, {}, {}, true},
      {"a link to it", u"/home/u/bin/edit", {{u"/home/u/bin/edit", u"/usr/bin/pelodek"}}, {}, {}, true},
      {"another browser", u"firefox", {{u"firefox", u"/usr/lib/firefox/firefox"}}, {}, {}, false},
      {"xdg-open, HTML opened by this program",
       u"xdg-open",
       {{u"xdg-open", u"/usr/bin/xdg-open"}},
       {},
       {{u"text/html", u"pelodek.desktop"}},
       true},
      {"xdg-open, HTML opened by a browser",
       u"xdg-open",
       {{u"xdg-open", u"/usr/bin/xdg-open"}},
       {},
       {{u"text/html", u"firefox.desktop"}},
       false},
      {"sensible-browser, $BROWSER links here",
       u"sensible-browser",
       {{u"pelodek", u"/usr/bin/pelodek"}},
       {{u"BROWSER", u"pelodek"}},
       {},
       true},
      {"sensible-browser, the alternative is this program",
       u"sensible-browser",
       {{u"x-www-browser", u"/usr/bin/pelodek"}},
       {},
       {},
       true},
      {"sensible-browser, the alternative is a browser",
       u"sensible-browser",
       {{u"x-www-browser", u"/usr/bin/chromium"}},
       {},
       {{u"text/html", u"pelodek.desktop"}},
       false},
      {"sensible-browser to xdg-open to this program",
       u"sensible-browser",
       {{u"x-www-browser", u"/usr/bin/xdg-open"}},
       {},
       {{u"text/html", u"pelodek.desktop"}},
       true},
      {"$BROWSER names sensible-browser again",
       u"sensible-browser",
       {},
       {{u"BROWSER", u"sensible-browser"}},
       {},
       false},
  };
  // The rows pin the order in which openers are followed. For sensible-browser, $BROWSER comes
  // first and x-www-browser after it; the text/html handler matters only once the trail reaches
  // xdg-open, so with chromium as the alternative a handler naming this program changes nothing.
  // In the last row $BROWSER names the opener itself, and the call must still return, with false.
  for (const auto& c : cases) {
    FakeLauncher launcher;
    launcher.executables = {u"/usr/bin/pelodek", u"/home/u/bin/edit", u"firefox",          u"xdg-open",
                            u"sensible-browser", u"x-www-browser",    u"/usr/bin/xdg-open"};
    // The bare name can be found only in the row that links it; the other rows must get their
    // answer without it.
    if (c.links.contains(u"pelodek")) launcher.executables.push_back(u"pelodek");
    launcher.links = c.links;
    launcher.variables = c.variables;
    launcher.handlers = c.handlers;
    EXPECT_EQ(startsThisProgram(launcher, c.program), c.itself) << c.what;
  }
}

// The check comes before the start: the launcher records nothing, and the refusal travels as a
// Failure text through the button handler, which adds its suffix.
TEST_F(BrowserCommands, ABrowserThatWouldStartThisProgramIsRefusedWithAMessage) {
  t.app.settings.browser = u"xdg-open";
  t.launcher.executables = {u"xdg-open"};
  t.launcher.handlers = {{u"text/html", u"pelodek.desktop"}};
  t.setFile(t.openPad(), u"/site/index.html");
  imgTol_Click(t.app, t.features.tagLists, ToolCommand::OnlineView);
  EXPECT_TRUE(t.launcher.starts.empty());
  EXPECT_EQ(t.ui.messageTexts(), std::vector<std::u16string>{
                                     u"ブラウザの設定がこのプログラム自身を起動します。ｵﾌﾟｼｮﾝのインターネット設定でWeb"
                                     u"ブラウザを指定してください。(in imgTol_click)"});
}
