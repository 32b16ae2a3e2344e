// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "net/live_preview.h"
#include "support/test_app.h"

namespace {

// Records what the logic asks of the server.
class RecordingServer : public PreviewServer {
 public:
  std::string serve(int32_t document, const std::optional<std::filesystem::path>& file) override {
    if (fail) throw Failure(u"ポートがありません。");
    calls.push_back("serve " + std::to_string(document) + " " + (file ? file->string() : "untitled"));
    return "http://127.0.0.1:1/s" + std::to_string(document) + "/";
  }
  void stopServing(int32_t document) override { calls.push_back("stop " + std::to_string(document)); }
  void documentChanged(int32_t document) override { calls.push_back("changed " + std::to_string(document)); }
  void showChangesNow() override { calls.push_back("now"); }

  std::vector<std::string> calls;
  bool fail = false;
};

struct LivePreviewFixture : ::testing::Test {
  // The application gets a plain pointer to the recording server, and "browser" is planted as an
  // executable so that the setting resolves.
  LivePreviewFixture() {
    t.app.preview = &server;
    t.app.settings.browser = u"browser";
    t.launcher.executables = {u"browser"};
  }
  // The pad must still be attached, because the result of the lookup is dereferenced unchecked.
  const Document& record(const FakePad& pad) { return *t.app.documents.recordOf(pad); }

  TestApp t;
  RecordingServer server;
  // Built on t.app, so it has to be declared after t.
  LogicCommands commands{t.app};
};

}  // namespace

TEST_F(LivePreviewFixture, OnStartsTheBrowserOnTheAddressAndOffStopsServing) {
  FakePad& pad = t.openPad(u"<p>a</p>");
  t.app.documents.setFile(*t.app.documents.recordOf(pad), "/site/index.html");
  // Opening and naming the pad may already reach the server; clearing the list leaves only the
  // calls of the menu command to compare.
  server.calls.clear();
  commands.runToolsMenu(ToolsMenuCommand::LivePreview);
  EXPECT_EQ(record(pad).previewAddress, "http://127.0.0.1:1/s1/");
  ASSERT_EQ(t.launcher.starts.size(), 1U);
  EXPECT_EQ(t.launcher.starts[0].arguments, std::vector<std::u16string>{u"http://127.0.0.1:1/s1/"});

  // The same command switches off again: the address is emptied, the server is told to stop, and
  // the browser is not started a second time.
  commands.runToolsMenu(ToolsMenuCommand::LivePreview);
  EXPECT_EQ(record(pad).previewAddress, "");
  EXPECT_EQ(server.calls, (std::vector<std::string>{"serve 1 /site/index.html", "stop 1"}));
  EXPECT_EQ(t.launcher.starts.size(), 1U);
  EXPECT_TRUE(t.ui.messages.empty());
}

// A browser that cannot start, or a server that cannot, is said so, and the document stays unserved.
TEST_F(LivePreviewFixture, AFailedStartSaysSoAndChangesNothing) {
  FakePad& pad = t.openPad(u"<p>a</p>");
  server.calls.clear();
  t.launcher.fail = true;
  commands.runToolsMenu(ToolsMenuCommand::LivePreview);
  EXPECT_EQ(record(pad).previewAddress, "");
  // Serving has to come first, as the browser needs the address. When the start then fails, the
  // stop takes the serving back.
  EXPECT_EQ(server.calls, (std::vector<std::string>{"serve 1 untitled", "stop 1"}));
  ASSERT_EQ(t.ui.messages.size(), 1U);
  EXPECT_EQ(t.ui.messages[0].text, u"ﾌﾞﾗｳｻﾞを起動できません。\r\nプログラムを起動できません。");
  EXPECT_EQ(t.ui.messages[0].caption, u"Pelodek");

  t.launcher.fail = false;
  // Now the server fails first, so the command never gets as far as the browser even though the
  // launcher works again.
  server.fail = true;
  commands.runToolsMenu(ToolsMenuCommand::LivePreview);
  EXPECT_EQ(record(pad).previewAddress, "");
  EXPECT_TRUE(t.launcher.starts.empty());
  ASSERT_EQ(t.ui.messages.size(), 2U);
  // Each message has a first line for the step that failed and a second one with the text of the
  // Failure behind it.
  EXPECT_EQ(t.ui.messages[1].text, u"ﾗｲﾌﾞﾌﾟﾚﾋﾞｭｰを開始できません。\r\nポートがありません。");
  EXPECT_EQ(pad.pad.Text(), u"<p>a</p>");
}

// Typing waits for the pause; a command shows its change at once, and a document that goes is no longer served.
TEST_F(LivePreviewFixture, ChangesCommandsAndClosingReachTheServer) {
  FakePad& pad = t.openPad(u"<p>a</p>");
  commands.runToolsMenu(ToolsMenuCommand::LivePreview);
  server.calls.clear();
  // Typing reports the change and nothing more; when to show it is left to the server.
  pad.pad.setSelText(u"x");  // as typing does
  EXPECT_EQ(server.calls, std::vector<std::string>{"changed 1"});

  server.calls.clear();
  commands.prcEdt(EditCommand::Undo);
  // A command reports the change, serves the document again with its present file, and then asks
  // for the display without waiting. The order matters: "now" must come after the server knows the
  // change.
  EXPECT_EQ(server.calls, (std::vector<std::string>{"changed 1", "serve 1 untitled", "now"}));

  server.calls.clear();
  // Closing the pad has to end the serving itself, since no menu command does it here.
  commands.frmPad_Unload(pad);
  EXPECT_EQ(server.calls, std::vector<std::string>{"stop 1"});
}
