// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QsciScintilla;

// Leaves the editor only the keys that move the caret or the selection, plus Backspace, Tab, Enter and
// Insert: every other change of the text goes through the program's commands and their undo snapshot.
void keepOnlyCaretAndTypingKeys(QsciScintilla& editor);
