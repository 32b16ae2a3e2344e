// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/app.h"

// What a document window's events do to the program-wide state.

// Change of txtPad: the document counts as changed.
void txtPad_Change(App& app, const PadWindow& pad);
// A key reaches txtPad before it takes effect: Enter (13, with any modifiers) takes the undo snapshot.
void txtPad_KeyDown(App& app, EditBuffer& txtPad, int keyCode);
// A drop or a middle-click paste of the selected text is about to change txtPad: the undo snapshot is
// taken, as paste takes it.
void txtPad_MouseEdit(App& app, EditBuffer& txtPad);
// The window goes: its slot is freed; with the last window gone the document buttons are hidden.
void frmPad_Unload(App& app, const PadWindow& pad);
