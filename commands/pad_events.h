#pragma once
#include "core/app.h"

// What a document window's events do to the program-wide state.

// Change of txtPad: the document counts as changed.
void padChanged(App& app, const PadWindow& pad);
// A key reaches txtPad before it takes effect: Enter (13, with any modifiers) takes the undo snapshot.
void padKeyDown(App& app, EditBuffer& txtPad, int keyCode);
// A drop or a middle-click paste of the selected text is about to change txtPad: the undo snapshot is
// taken, as paste takes it.
void padMouseEdit(App& app, EditBuffer& txtPad);
// The window goes: its slot is freed; with the last window gone the document buttons are hidden.
void padUnload(App& app, const PadWindow& pad);
