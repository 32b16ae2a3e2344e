// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <Qsci/qsciscintilla.h>

#include <functional>

#include "core/editor_font.h"
#include "core/file_format.h"
#include "core/line_end_tally.h"

// The document text box: UTF-8 Scintilla with line ends kept as they are, Enter inserting CR LF, and the
// menu shortcuts taking precedence over its own keys. Scintilla keeps an undo history only because it
// takes an unfinished input-method composition back out through it; no key reaches that history, and it
// is emptied after every event outside a composition and at every change the program makes.
class QsciLexerHTML;
class ScintillaEditBuffer;

class PadEditor : public QsciScintilla {
  Q_OBJECT
 public:
  explicit PadEditor(QWidget* parent = nullptr);

  // The EditBuffer over this box, which also serves its accessibility interface; set by the buffer.
  ScintillaEditBuffer* buffer = nullptr;
  // Called with the key code before a key takes effect (13 for Enter).
  std::function<void(int keyCode)> onKeyDown;
  // Called before the first change of an event of the mouse: a drop, a middle-click paste of the X
  // selection, or a drag that moved text out of the box.
  std::function<void()> onMouseEdit;
  // Called once after each event in which the user's editing (typing, composition, a drop) changed the text.
  std::function<void()> onEdited;
  // Set while the program changes the text itself: its changes are no edit of the user's.
  bool ownChange = false;

  // The modification notices the editor asks for: only those sent before a change. QScintilla turns each
  // notice of a done insertion or deletion into an accessibility event whose offset it counts from the
  // start of the text, which made every typed key cost in proportion to the caret's distance from it.
  static constexpr long kModEventMask = SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE;

  // The line end Enter inserts: the document's own, CR LF where it has several.
  void setNewLineEnd(LineEnd lineEnd);
  // The line ends the text holds now; whenNone for a text without any.
  LineEnd heldLineEnds(LineEnd whenNone) { return lineEnds_.counts().kind(whenNone); }

  // name and size only, or every member of the font.
  void applyFont(const EditorFont& font, bool wholeFont);
  // Measures the fonts of the colouring's styles now, which Scintilla does at the box's first layout.
  void measureStyles();

  // Commits an unfinished composition, so the program's own change finds no preedit text in the way.
  void endComposition();
  // Tells the input method to drop its composition; fcitx commits the preedit to the focused widget here.
  std::function<void()> resetInputMethod;
  // Empties Scintilla's undo history unless a composition needs it.
  void forgetUndoHistory();
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

 private:
  // Whether the edit about to happen may bring a lone CR before it together with an LF behind it, which
  // Scintilla's UTF-16 line index then counts one short. The notice of an insertion does not carry its text,
  // so any insertion right behind a lone CR counts.
  bool mayJoinCrWithLf(long position, int modificationType, long length) const;
  void noteEdit(int modificationType);
  void reportCaret();
  void finishEdit();
  void endEvent();

  bool editPending_ = false;
  int eventDepth_ = 0;
  int viewportDepth_ = 0;   // inside an event of the mouse or of dragging
  bool composing_ = false;  // the preedit text stands in the text
  QString preedit_;
  long reportedCaret_ = -1;
  LineEndTally lineEnds_;
  QsciLexerHTML* lexer_;  // tags, attributes, values, comments and entities in colour
};
