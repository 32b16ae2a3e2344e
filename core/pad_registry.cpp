#include "core/pad_registry.h"

void DocumentRegistry::reset() {
  frmPads.assign(1, nullptr);
  padInfos.assign(1, PadInfo{});
}

int32_t DocumentRegistry::getPadNo() {
  const int32_t n = highestIndex();
  for (int32_t i = 1; i <= n; ++i) {
    if (padInfos[i].blnClosed != kFalse) {
      padInfos[i].blnClosed = kFalse;
      return i;
    }
  }
  frmPads.push_back(nullptr);
  padInfos.push_back(PadInfo{});
  return n + 1;
}

int DocumentRegistry::chkPadOpn() const {
  for (int32_t i = 1; i <= highestIndex(); ++i) {
    if (padInfos[i].blnClosed != kTrue) return kTrue;
  }
  return kFalse;
}
