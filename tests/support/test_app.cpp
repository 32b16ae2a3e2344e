// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_app.h"

#include "commands/pad_events.h"
#include "core/utf.h"

FakePad& TestApp::openPad(const std::u16string& text, int32_t* number) {
  const int32_t n = app.documents.reserveNumber();
  auto& pad = static_cast<FakePad&>(ui.loadPad(n));
  app.documents.attach(n, pad);
  pad.setCaption(app.documents.record(n)->title());
  // The handler holds this and pad by reference, so both must outlive it.
  pad.pad.Change = [this, &pad] { txtPad_Change(app, pad); };
  pad.pad.setText(text);
  // Comes after setText, so the opening text does not count as a change.
  app.documents.clearChanged(pad);
  if (number) *number = n;
  return pad;
}
