// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/app.h"

// At start: names each file whose write in place did not finish and where the copy of its new bytes is.
void tellOfLeftoverInPlaceCopies(App& app);
