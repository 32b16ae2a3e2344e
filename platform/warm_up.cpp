// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QImageReader>
#include <QWindow>

// Each function sets off one load and drops the result, since only what the library keeps for the
// process matters; create() makes a native window without showing it.
std::jthread loadFontConfigAhead() {
  return std::jthread([] { FcInit(); });
}

std::jthread loadImageFormatsAhead() {
  return std::jthread([] { QImageReader::supportedImageFormats(); });
}

void loadBusyPointer() {
  QWindow window;
  window.create();
  window.setCursor(Qt::WaitCursor);
}
