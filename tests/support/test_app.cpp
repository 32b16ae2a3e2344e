/*
 * Opens fake documents for tests through the program's own registry.
 */
#include "support/test_app.h"

#include "commands/pad_events.h"
#include "core/utf.h"

FakePad& TestApp::openPad(const std::u16string& text, int32_t* number) {
  const int32_t n = app.registry.getPadNo();
  auto& pad = static_cast<FakePad&>(ui.loadPad(n));
  app.registry.attach(n, pad);
  pad.setCaption(u"無題_" + toDecimal(n));
  pad.pad.Change = [this, &pad] { txtPad_Change(app, pad); };
  pad.pad.setText(text);
  // Clears any change mark that setting the text left through the handler above.
  app.registry.record(n)->changed = false;
  if (number) *number = n;
  return pad;
}
