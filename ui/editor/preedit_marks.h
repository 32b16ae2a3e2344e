// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QInputMethodEvent;
class QsciScintillaBase;

// An input method's preedit drawn as the input method asks: the segment being converted in its highlight
// colours, the others underlined. Scintilla's own marks draw every kind as one plain underline, so the
// user could not see which segment the candidates belong to.
void setUpPreeditMarks(QsciScintillaBase& editor);

// Marks the preedit of e, which stands in the text from the byte position start.
void markPreedit(QsciScintillaBase& editor, long start, const QInputMethodEvent& e);
