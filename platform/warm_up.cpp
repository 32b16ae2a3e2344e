/*
 * Runs each library call for the state it leaves loaded; the results are dropped.
 */
#include "platform/warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QImageReader>

std::jthread loadFontConfigAhead() {
  return std::jthread([] { FcInit(); });
}

std::jthread loadImageFormatsAhead() {
  return std::jthread([] { QImageReader::supportedImageFormats(); });
}
