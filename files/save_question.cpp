#include "files/save_question.h"

#include <exception>

#include "core/reported.h"
#include "files/file_commands.h"

namespace {
// A title that is a path of its own is saved in place; any other goes through save as.
bool isAbsolutePath(const std::u16string& title) { return !title.empty() && title.front() == u'/'; }
}  // namespace

bool frmPad_QueryUnload(App& app, PadWindow& pad) {
  try {
    if (!app.registry.isChanged(pad)) return true;
    const MsgResult answer =
        showMessage(app, pad.Caption() + u"は変更されています。\r\n変更を保存しますか？", MsgButtons::YesNoCancel);
    switch (answer) {
      case MsgResult::Yes:
        app.ui.focusPad(pad);
        if (isAbsolutePath(pad.Caption()))
          savFil(app);
        else
          savAsFil(app);
        // A save that did not happen (dialog cancelled, write failed) keeps the window and its text.
        return !app.registry.isChanged(pad);
      case MsgResult::No: return true;
      default: return false;
    }
  } catch (const std::exception& e) {
    reportFailure(app, asFailure(e), u"frmPad_QueryUnload");
    // The unsaved text is not thrown away on a failure either.
    return !app.registry.isChanged(pad);
  }
}
