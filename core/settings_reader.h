// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/app.h"

// Reads every setting into the in-memory values and the editor font, each read its own step.
void readSettings(App& app);
