// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/app.h"

// Applies row index (0 to 32) of the tag table to the active document.
void insTag(App& app, int index);
// Undo snapshot of the active document, then its selection becomes prefix + selection + suffix.
void wrapSelection(App& app, const std::u16string& prefix, const std::u16string& suffix);
