// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/ui.h"

// Shows the busy pointer from construction until done() or the end of the scope, so the pointer comes back
// on every way out, a failure included.
class BusyGuard {
 public:
  BusyGuard(Ui& ui, BusyScope scope) : ui_(ui), scope_(scope) { ui_.setBusy(true, scope_); }
  ~BusyGuard() { done(); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

  // Gives the pointer back early, before a message or work the user should not wait through.
  void done() {
    if (!busy_) return;
    busy_ = false;
    ui_.setBusy(false, scope_);
  }

 private:
  Ui& ui_;
  BusyScope scope_;
  bool busy_ = true;
};
