/*
 * Maps a tool button's index to its command and runs it under one failure handler, so a Failure
 * from a page command ends as a message instead of leaving the click.
 */
#include "net/tool_buttons.h"

#include "check/tag_check.h"
#include "net/browser.h"
#include "net/ftp_upload.h"
#include "core/reported.h"

namespace {

constexpr char16_t kRoutine[] = u"imgTol_click";

void runTool(App& app, int index) {
  switch (index) {
    case 0: showColourSample(app); break;
    case 1: prcChk(app); break;
    case 2: shwOff(app); break;
    case 3: uploadActiveDocument(app); break;
    case 4: shwOnl(app); break;
    case 5: delPair(app, u"<", u">"); break;
    case 6: app.ui.showDialog(Dialog::Stl1); break;
    // An index without a command does nothing.
    default: break;
  }
}

}  // namespace

void imgTol_click(App& app, int index) {
  runReported(app, kRoutine, [&] { runTool(app, index); });
}
