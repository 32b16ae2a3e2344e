/*
 * Reads a window's number from its Tag: "12" gives 12, while an empty Tag or any non-digit gives
 * 0.
 */
#include "core/pad_window.h"

int32_t PadWindow::number() const {
  int32_t n = 0;
  for (char16_t c : Tag()) {
    if (c < u'0' || c > u'9') return 0;
    n = n * 10 + (c - u'0');
  }
  return n;
}
