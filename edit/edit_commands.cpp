// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit/edit_commands.h"

#include "core/utf.h"

namespace {

void undo(App& app, EditBuffer& b) {
  if (const UndoRecord* record = app.documents.undoOf(b)) record->restore(b);
  app.ui.focusBuffer(b);
}

void snapshot(App& app, const EditBuffer& b) {
  if (UndoRecord* record = app.documents.undoOf(b)) record->snapshot(b);
}

void cut(App& app, EditBuffer& b) {
  snapshot(app, b);
  app.clipboard.setText(b.SelText());
  b.setSelText(u"");
}

void paste(App& app, EditBuffer& b) {
  snapshot(app, b);
  b.setSelText(app.clipboard.text().value_or(u""));
}

// With nothing selected the character after the caret goes, a CR together with the LF after it. A lone CR
// goes alone: the character after it is not the user's choice.
void deleteSelection(App& app, EditBuffer& b) {
  snapshot(app, b);
  if (b.SelStart() == b.length()) return;
  if (b.SelLength() == 0) {
    // A character outside the BMP goes whole: half a surrogate pair would corrupt the text.
    b.setSelLength(2);
    const std::u16string next = b.SelText();
    const bool pair = next.size() == 2 && isHighSurrogate(next[0]) && isLowSurrogate(next[1]);
    if (next != u"\r\n" && !pair) b.setSelLength(1);
  }
  b.setSelText(u"");
}

void selectAll(EditBuffer& b) {
  b.setSelStart(0);
  b.setSelLength(b.length());
}

void openFind(Ui& ui, FindState& find, const EditBuffer& b) {
  if (b.SelLength() > 0) {
    find.text = b.SelText();
    find.replacement = find.text;
  }
  ui.showFindDialog(FindDialogValues{find.text, find.replacement, find.matchCase, find.direction == FindDirection::Up});
  find.textChanged = true;
}

}  // namespace

void prcEdt(App& app, FindState& find, EditCommand command) {
  EditBuffer* b = app.ui.focusedBuffer();
  if (!b) return;
  using enum EditCommand;
  switch (command) {
    case Undo: undo(app, *b); break;
    case Cut: cut(app, *b); break;
    case Copy: app.clipboard.setText(b->SelText()); break;
    case Paste: paste(app, *b); break;
    case Delete: deleteSelection(app, *b); break;
    case SelectAll: selectAll(*b); break;
    case Find: openFind(app.ui, find, *b); break;
    default: break;
  }
}
