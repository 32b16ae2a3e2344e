/*
 * Carries what happens in a document window over to the registry and the undo: an edit sets a
 * flag, Enter takes a snapshot, and an unload closes the slot, then hides the document buttons
 * unless a document is still open.
 */
#include "core/pad_events.h"

#include "core/messages.h"

namespace {
constexpr int kEnterKey = 13;

PadInfo* infoOf(App& app, const PadWindow& pad) {
  const int32_t n = pad.number();
  // PadWindow::number gives 0 for an empty or non-digit Tag, so such a window has no slot.
  if (n < 1 || n > app.registry.highestIndex()) return nullptr;
  return &app.registry.padInfos[n];
}
}  // namespace

void padChanged(App& app, const PadWindow& pad) {
  if (PadInfo* info = infoOf(app, pad)) info->blnChanged = kTrue;
}

void padKeyDown(App& app, EditBuffer& txtPad, int keyCode) {
  if (keyCode == kEnterKey) app.undo.snapshot(txtPad);
}

void padUnload(App& app, const PadWindow& pad) {
  try {
    if (PadInfo* info = infoOf(app, pad)) {
      info->blnClosed = kTrue;
      app.registry.frmPads[pad.number()] = nullptr;  // the window goes with its slot
    }
    if (app.registry.chkPadOpn() == kTrue) return;
    app.ui.setDocumentButtonsVisible(false);
  } catch (const Failure& f) {
    reportFailure(app, f, u"frmPad_Unload");
  }
}
