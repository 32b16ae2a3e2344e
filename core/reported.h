// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <exception>
#include <string>

#include "core/failure.h"
#include "core/messages.h"

// The failure an exception stands for, in the program's own words.
Failure asFailure(const std::exception& e);

// Runs body under the routine's one failure handler: whatever escapes it is shown followed by
// "(in routine)", except a cancelled common dialog, which is no failure.
template <typename Body>
void runReported(App& app, const std::u16string& routine, Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    const Failure f = asFailure(e);
    if (!f.isCancel()) reportFailure(app, f, routine);
  }
}

// Runs step and drops whatever std::exception escapes it: for start-up and its reads of the settings, which
// report nothing; a step that fails keeps what its target held and the next step runs.
template <typename Step>
void quietly(Step step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}
