#include "support/test_app.h"

#include "commands/pad_events.h"
#include "core/utf.h"

FakePad& TestApp::openPad(const std::u16string& text, int32_t* number) {
  const int32_t n = app.registry.getPadNo();
  auto& pad = static_cast<FakePad&>(ui.loadPad(n));
  app.registry.frmPads[n] = &pad;
  const std::u16string tag = toDecimal(n);
  pad.setTag(tag);
  pad.setCaption(u"無題_" + tag);
  pad.pad.Change = [this, &pad] { padChanged(app, pad); };
  pad.pad.setText(text);
  app.registry.padInfos[n].blnChanged = kFalse;
  if (number) *number = n;
  return pad;
}
