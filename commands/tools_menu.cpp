// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/tools_menu.h"

#include "check/html_check.h"
#include "core/reported.h"
#include "net/live_preview.h"

// Runs the chosen menu entry inside runReported, so a failure in any entry ends in the same
// handler. Going to the next problem does nothing while no document window is active.
void runToolsMenu(App& app, ToolsMenuCommand command) {
  runReported(app, u"runToolsMenu", [&] {
    switch (command) {
      case ToolsMenuCommand::HtmlCheck: checkActiveDocument(app); break;
      case ToolsMenuCommand::NextProblem:
        if (PadWindow* pad = app.ui.activePad()) app.ui.goToNextHtmlProblem(*pad);
        break;
      case ToolsMenuCommand::LivePreview: toggleLivePreview(app); break;
    }
  });
}
