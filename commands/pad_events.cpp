#include "commands/pad_events.h"

#include "core/reported.h"

namespace {
constexpr int kEnterKey = 13;
}  // namespace

void padChanged(App& app, const PadWindow& pad) {
  app.registry.markChanged(pad);
  app.journal->documentChanged(app.registry.numberOf(pad));
}

void padKeyDown(App& app, EditBuffer& txtPad, int keyCode) {
  if (keyCode != kEnterKey) return;
  if (UndoRecord* undo = app.registry.undoOf(txtPad)) undo->snapshot(txtPad);
}

void padMouseEdit(App& app, EditBuffer& txtPad) {
  if (UndoRecord* undo = app.registry.undoOf(txtPad)) undo->snapshot(txtPad);
}

void padUnload(App& app, const PadWindow& pad) {
  runReported(app, u"frmPad_Unload", [&] {
    const int32_t n = app.registry.numberOf(pad);
    app.journal->documentDone(n);
    app.registry.release(n);
    if (app.registry.chkPadOpn()) return;
    app.ui.setDocumentButtonsVisible(false);
  });
}
