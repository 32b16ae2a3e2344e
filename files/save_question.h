// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/app.h"

// The close request of a document window: true when the close goes on (the window is then hidden).
bool frmPad_QueryUnload(App& app, PadWindow& pad);
