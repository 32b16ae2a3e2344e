#pragma once
#include "core/app.h"

// What a document window's events do to the program-wide state.

// Change of txtPad: the document counts as changed.
void padChanged(App& app, const PadWindow& pad);
// A key reaches txtPad before it takes effect: Enter (13, with any modifiers) takes the undo snapshot.
void padKeyDown(App& app, EditBuffer& txtPad, int keyCode);
// The window goes: its slot is freed; with the last window gone the document buttons are hidden.
void padUnload(App& app, const PadWindow& pad);
