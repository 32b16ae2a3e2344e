// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/app.h"
#include "edit/find_state.h"

// Find and replace on the active document, driven by the find state. With no document open they do nothing.

// Selects the next match in the chosen direction, or says that there is none.
void findIt(App& app, FindState& find);
// Replaces the match at or next to the caret in the chosen direction, then finds the next one.
void convIt(App& app, FindState& find);
// Replaces every match from the start of the text to its end.
void convAll(App& app, const FindState& find);

// The same, on a given buffer; convAll shows no message and needs no window.
void findIt(Ui& ui, FindState& find, EditBuffer& b);
void convIt(App& app, FindState& find, EditBuffer& b);
void convAll(const FindState& find, EditBuffer& b, UndoRecord& undo);

// The buttons of the find and replace dialog, with the values of its boxes at the moment of the press.
// matchCase is the check box; upSelected is true when the up direction button is selected.
void cmdFnd_Click(App& app, FindState& find, const std::u16string& findText, bool matchCase, bool upSelected);
void cmdCnv_Click(App& app, FindState& find, const std::u16string& findText, const std::u16string& replaceText,
                  bool matchCase, bool upSelected);
void cmdCnvAll_Click(App& app, FindState& find, const std::u16string& findText, const std::u16string& replaceText,
                     bool matchCase);
// Any change of the find box makes the next find fresh.
void txtStrFnd_Change(FindState& find);
