#include "commands/pad_events.h"

#include "core/reported.h"
#include "net/live_preview.h"

namespace {
constexpr int kEnterKey = 13;
}  // namespace

void txtPad_Change(App& app, const PadWindow& pad) {
  app.registry.markChanged(pad);
  app.journal->documentChanged(app.registry.numberOf(pad));
  livePreviewDocumentChanged(app, pad);
}

void txtPad_KeyDown(App& app, EditBuffer& txtPad, int keyCode) {
  if (keyCode != kEnterKey) return;
  if (UndoRecord* undo = app.registry.undoOf(txtPad)) undo->snapshot(txtPad);
}

void txtPad_MouseEdit(App& app, EditBuffer& txtPad) {
  if (UndoRecord* undo = app.registry.undoOf(txtPad)) undo->snapshot(txtPad);
}

void frmPad_Unload(App& app, const PadWindow& pad) {
  runReported(app, u"frmPad_Unload", [&] {
    const int32_t n = app.registry.numberOf(pad);
    app.journal->documentDone(n);
    livePreviewDocumentClosed(app, pad);
    app.registry.release(n);
    if (app.registry.chkPadOpn()) return;
    app.ui.setDocumentButtonsVisible(false);
  });
}
