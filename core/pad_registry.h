#pragma once
#include <cstdint>
#include <vector>

#include "core/file_format.h"

class PadWindow;

// Flags of the program's own state: -1 true, 0 false.
constexpr int kTrue = -1;
constexpr int kFalse = 0;

struct PadInfo {
  int blnClosed = kFalse;   // -1: the slot is free
  int blnChanged = kFalse;  // -1: changed since created, opened or saved
  FileFormat format;        // how its file is read and written
};

// Documents numbered from 1; element 0 of both arrays exists and is never used.
struct DocumentRegistry {
  std::vector<PadWindow*> frmPads{nullptr};
  std::vector<PadInfo> padInfos{PadInfo{}};

  void reset();
  // The lowest free number, or a new one at the end; the slot is in use afterwards.
  int32_t getPadNo();
  // -1 when a slot from 1 up is in use, 0 when none is.
  int chkPadOpn() const;
  int32_t highestIndex() const { return static_cast<int32_t>(frmPads.size()) - 1; }
  // The record of document number n, or nullptr when no such number was handed out.
  PadInfo* info(int32_t n) { return n >= 1 && n <= highestIndex() ? &padInfos[n] : nullptr; }
};
