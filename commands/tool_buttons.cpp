// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/tool_buttons.h"

#include "check/tag_check.h"
#include "core/messages.h"
#include "core/reported.h"
#include "files/file_commands.h"
#include "net/browser.h"
#include "net/ftp_upload.h"

namespace {

// The routine name the failure texts have always shown.
constexpr char16_t kRoutine[] = u"imgTol_click";
constexpr char16_t kOfflineQuestion[] = u"ｱｸﾃｨﾌﾞな文書を保存後、ｵﾌﾗｲﾝ表示を行います。";
constexpr char16_t kUploadQuestion[] = u"ｱｸﾃｨﾌﾞな文書を保存後、FTPを行います。";

// Asks, runs save as for the active document, then hands on its title (its file's path, or "無題_n" when it
// still has none), whatever the save's outcome.
template <typename Then>
void afterSaveAs(App& app, const char16_t* question, Then then) {
  if (!app.ui.activePad()) return;
  if (showMessage(app, question, MsgButtons::OkCancel) != MsgResult::Ok) return;
  savAsFil(app);
  if (const Document* document = app.documents.active(app.ui)) then(document->title());
}

// The active document in the browser.
void shwOff(App& app) {
  afterSaveAs(app, kOfflineQuestion, [&](const std::u16string& path) { runBrowser(app, path); });
}

// The active document to the server.
void uploadActiveDocument(App& app) {
  if (refuseWhileUploading(app)) return;
  afterSaveAs(app, kUploadQuestion, [&](const std::u16string& path) { putFil(app, path); });
}

void runTool(App& app, TagLists& tagLists, ToolCommand command) {
  using enum ToolCommand;
  switch (command) {
    case ColourSample: showColourSample(app); break;
    case TagCheck: prcChk(app, tagLists); break;
    case OfflineView: shwOff(app); break;
    case Ftp: uploadActiveDocument(app); break;
    case OnlineView: shwOnl(app); break;
    case StripTags: delPair(app, u"<", u">"); break;
    case StyleSheet: app.ui.showDialog(Dialog::Stl1); break;
    default: break;
  }
}

}  // namespace

void imgTol_Click(App& app, TagLists& tagLists, ToolCommand command) {
  runReported(app, kRoutine, [&] { runTool(app, tagLists, command); });
}
