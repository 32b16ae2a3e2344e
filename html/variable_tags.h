// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/app.h"

// The four boxes of the variable tag dialog.
struct VariableTags {
  std::u16string x1;
  std::u16string x2;
  std::u16string y1;
  std::u16string y2;
};

// What the dialog's boxes receive when it loads.
VariableTags currentVariableTags(const App& app);
// OK of the dialog: the values in memory, then the settings store. A failed write is reported, the values
// in memory stay.
void confirmVariableTags(App& app, const VariableTags& typed);
