// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/save_question.h"

#include <exception>

#include "core/reported.h"
#include "files/file_commands.h"

bool frmPad_QueryUnload(App& app, PadWindow& pad) {
  try {
    const Document* document = app.documents.recordOf(pad);
    if (!document || !document->changed()) return true;
    const MsgResult answer =
        showMessage(app, document->title() + u"は変更されています。\r\n変更を保存しますか？", MsgButtons::YesNoCancel);
    switch (answer) {
      case MsgResult::Yes:
        app.ui.focusPad(pad);
        // A document with a file is saved in place; any other goes through save as.
        if (document->hasFile())
          savFil(app);
        else
          savAsFil(app);
        // A save that did not happen (dialog cancelled, write failed) keeps the window and its text.
        return !app.documents.isChanged(pad);
      case MsgResult::No: return true;
      default: return false;
    }
  } catch (const std::exception& e) {
    reportFailure(app, asFailure(e), u"frmPad_QueryUnload");
    // The unsaved text is not thrown away on a failure either.
    return !app.documents.isChanged(pad);
  }
}
