#include "commands/pad_events.h"

#include "core/reported.h"

namespace {
constexpr int kEnterKey = 13;
}  // namespace

void padChanged(App& app, const PadWindow& pad) {
  if (PadInfo* info = app.registry.info(pad.number())) info->blnChanged = kTrue;
  app.journal->documentChanged(pad.number());
}

void padKeyDown(App& app, EditBuffer& txtPad, int keyCode) {
  if (keyCode == kEnterKey) app.undo.snapshot(txtPad);
}

void padUnload(App& app, const PadWindow& pad) {
  runReported(app, u"frmPad_Unload", [&] {
    app.journal->documentDone(pad.number());
    if (PadInfo* info = app.registry.info(pad.number())) {
      info->blnClosed = kTrue;
      app.registry.frmPads[pad.number()] = nullptr;  // the window goes with its slot
    }
    if (app.registry.chkPadOpn() == kTrue) return;
    app.ui.setDocumentButtonsVisible(false);
  });
}
