#pragma once
#include <string>

#include "core/app.h"

// Find and replace on the active document, driven by app.find. With no document open they do nothing.

// Selects the next match in the chosen direction, or says that there is none.
void findIt(App& app);
// Replaces the match at or next to the caret in the chosen direction, then finds the next one.
void convIt(App& app);
// Replaces every match from the start of the text to its end.
void convAll(App& app);

// The same, on a given buffer; convAll shows no message and needs no window.
void findIt(App& app, EditBuffer& b);
void convIt(App& app, EditBuffer& b);
void convAll(const FindState& find, EditBuffer& b, UndoRecord& undo);

// The buttons of the find and replace dialog, with the values of its boxes at the moment of the press.
// caseValue is the check box (0 or 1); upSelected is true when the up direction button is selected.
void cmdFnd_Click(App& app, const std::u16string& findText, int caseValue, bool upSelected);
void cmdCnv_Click(App& app, const std::u16string& findText, const std::u16string& replaceText, int caseValue,
                  bool upSelected);
void cmdCnvAll_Click(App& app, const std::u16string& findText, const std::u16string& replaceText, int caseValue);
// Any change of the find box makes the next find fresh.
void txtStrFnd_Change(App& app);
