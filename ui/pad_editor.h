#pragma once
#include <Qsci/qsciscintilla.h>

#include <functional>

#include "core/editor_font.h"

// The document text box: UTF-8 Scintilla with line ends kept as they are, Enter inserting CR LF, no undo
// of its own, and the menu shortcuts taking precedence over its own keys.
class QsciLexerHTML;

class PadEditor : public QsciScintilla {
  Q_OBJECT
 public:
  explicit PadEditor(QWidget* parent = nullptr);

  // Called with the key code before a key takes effect (13 for Enter).
  std::function<void(int keyCode)> onKeyDown;

  // name and size only, or every member of the font.
  void applyFont(const EditorFont& font, bool wholeFont);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QsciLexerHTML* lexer_;  // tags, attributes, values, comments and entities in colour
};
