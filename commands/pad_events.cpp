// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/pad_events.h"

#include "core/reported.h"
#include "net/live_preview.h"

namespace {
constexpr int kEnterKey = 13;
}  // namespace

void txtPad_Change(App& app, const PadWindow& pad) {
  app.documents.markChanged(pad);
  // The journal knows a document by its number, not by its window.
  app.journal->documentChanged(app.documents.numberOf(pad));
  livePreviewDocumentChanged(app, pad);
}

void txtPad_KeyDown(App& app, EditBuffer& txtPad, int keyCode) {
  if (keyCode != kEnterKey) return;
  // A buffer for which undoOf gives null is passed over, and no snapshot is taken.
  if (UndoRecord* undo = app.documents.undoOf(txtPad)) undo->snapshot(txtPad);
}

void txtPad_MouseEdit(App& app, EditBuffer& txtPad) {
  if (UndoRecord* undo = app.documents.undoOf(txtPad)) undo->snapshot(txtPad);
}

void frmPad_Unload(App& app, const PadWindow& pad) {
  runReported(app, u"frmPad_Unload", [&] {
    // Looked up first, since the journal needs the number and release frees the slot; the journal
    // and the preview are told while the document still holds it.
    const int32_t n = app.documents.numberOf(pad);
    app.journal->documentDone(n);
    livePreviewDocumentClosed(app, pad);
    app.documents.release(n);
    if (app.documents.anyOpen()) return;
    app.ui.setDocumentButtonsVisible(false);
  });
}
