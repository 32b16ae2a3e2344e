// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/pad_editor.h"

#include <Qsci/qscilexerhtml.h>

#include <QAccessible>
#include <QFontInfo>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <algorithm>
#include <bit>

#include "platform/qt_text.h"
#include "ui/editor/editor_keys.h"
#include "ui/editor/pad_editor_accessible.h"
#include "ui/editor/preedit_marks.h"
#include "ui/editor/scintilla_edit_buffer.h"
#include "ui/menu_table.h"

namespace {
// The keys of the document window's menus.
QList<QKeyCombination> menuShortcuts() {
  QList<QKeyCombination> keys;
  for (const MenuDefinition& menu : padMenus()) {
    for (const MenuEntry& entry : menu.entries) {
      const QKeySequence sequence(QString::fromLatin1(entry.shortcut));
      if (!sequence.isEmpty()) keys.append(sequence[0]);
    }
  }
  return keys;
}

// Keys that the menus own: they run the program's commands, never the editor's own handling.
bool isMenuShortcut(const QKeyEvent* e) {
  static const QList<QKeyCombination> keys = menuShortcuts();
  const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return keys.contains(QKeyCombination(mods, static_cast<Qt::Key>(e->key())));
}
}  // namespace

PadEditor::PadEditor(QWidget* parent)
    : QsciScintilla(parent),
      resetInputMethod([] { QGuiApplication::inputMethod()->reset(); }),
      lineEnds_([this](size_t from, size_t to) {
        const auto length = static_cast<size_t>(SendScintilla(SCI_GETLENGTH));
        to = std::min(to, length);
        if (from >= to) return std::string_view();
        return std::string_view(std::bit_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, from, to - from)),
                                to - from);
      }) {
  setUtf8(true);
  SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
  SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
  SendScintilla(SCI_SETPASTECONVERTENDINGS, 0L);
  SendScintilla(SCI_SETMULTIPLESELECTION, 0L);
  SendScintilla(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 0L);
  keepOnlyCaretAndTypingKeys(*this);
  setWrapMode(WrapNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setMarginWidth(1, 0);
  // The laid-out lines of the whole screen are kept, so a repaint (after a message box or a dialog closes
  // over the text, or the focus comes back) only draws them again.
  SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
  // No text box shows annotations; visible, Scintilla would work out a height for every line a change adds.
  SendScintilla(SCI_ANNOTATIONSETVISIBLE, ANNOTATION_HIDDEN);
  lexer_ = new QsciLexerHTML(this);
  setLexer(lexer_);
  setSelectionBackgroundColor(QColor(0x33, 0x66, 0xcc));
  setSelectionForegroundColor(Qt::white);
  setUpPreeditMarks(*this);
  SendScintilla(SCI_SETMODEVENTMASK, kModEventMask);
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int modificationType, const char*, int length, int, int, int, int, int, int) {
            const auto at = static_cast<size_t>(position);
            const auto bytes = static_cast<size_t>(length);
            if (modificationType & SC_MOD_BEFOREINSERT) lineEnds_.beforeChange(at, 0, bytes);
            if (modificationType & SC_MOD_BEFOREDELETE) {
              if (at == 0 && static_cast<long>(bytes) == SendScintilla(SCI_GETLENGTH)) {
                lineEnds_.clear();
              } else {
                lineEnds_.beforeChange(at, bytes, 0);
              }
            }
            if (ownChange) return;
            if (buffer && mayJoinCrWithLf(position, modificationType, length)) buffer->dropLineIndex();
            noteEdit(modificationType);
          });
  PadEditorAccessible::install();
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    reportCaret();
    // The input method places its candidate window at the caret.
    if (updated & (SC_UPDATE_SELECTION | SC_UPDATE_V_SCROLL | SC_UPDATE_H_SCROLL)) updateMicroFocus();
  });
}

void PadEditor::reportCaret() {
  if (!QAccessible::isActive() || !buffer) return;
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  if (caret == reportedCaret_) return;
  reportedCaret_ = caret;
  QAccessibleTextCursorEvent e(this, buffer->unitPosition(caret));
  QAccessible::updateAccessibility(&e);
}

bool PadEditor::mayJoinCrWithLf(long position, int modificationType, long length) const {
  const auto charAt = [this](long at) { return SendScintilla(SCI_GETCHARAT, at); };
  if (position == 0 || charAt(position - 1) != '\r') return false;
  if (modificationType & SC_MOD_BEFOREINSERT) return charAt(position) != '\n';
  return (modificationType & SC_MOD_BEFOREDELETE) && charAt(position + length) == '\n';
}

void PadEditor::noteEdit(int modificationType) {
  if (!(modificationType & kModEventMask) || editPending_) return;
  editPending_ = true;
  if (viewportDepth_ > 0 && onMouseEdit) onMouseEdit();  // the text is still as it was
  // Normally the event that made the change finishes it; an edit from elsewhere (an assistive tool)
  // is finished once the event loop runs.
  QMetaObject::invokeMethod(this, &PadEditor::finishEdit, Qt::QueuedConnection);
}

void PadEditor::finishEdit() {
  if (!editPending_) return;
  editPending_ = false;
  if (onEdited) onEdited();
}

void PadEditor::setNewLineEnd(LineEnd lineEnd) {
  const long mode = lineEnd == LineEnd::Lf ? SC_EOL_LF : lineEnd == LineEnd::Cr ? SC_EOL_CR : SC_EOL_CRLF;
  SendScintilla(SCI_SETEOLMODE, mode);
}

void PadEditor::applyFont(const EditorFont& font, bool wholeFont) {
  QFont f(toQString(font.name));
  f.setPointSizeF(font.size);
  if (wholeFont) {
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
  }
  // Scintilla passes family names on as Latin-1, so it gets the installed font that draws the name.
  f.setFamily(QFontInfo(f).family());
  // Every style of the colouring draws in the editor font; only the colours tell tags from text.
  lexer_->setDefaultFont(f);
  lexer_->setFont(f, -1);
  if (wholeFont) {
    const QColor color(static_cast<int>(font.color >> 16 & 0xFF), static_cast<int>(font.color >> 8 & 0xFF),
                       static_cast<int>(font.color & 0xFF));
    lexer_->setDefaultColor(color);
    lexer_->setColor(color, QsciLexerHTML::Default);
  }
  setLexer(lexer_);
}

void PadEditor::measureStyles() { SendScintilla(SCI_TEXTWIDTH, STYLE_DEFAULT, "x"); }

bool PadEditor::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride && isMenuShortcut(static_cast<QKeyEvent*>(e))) {
    e->ignore();  // let the menu's shortcut run
    return true;
  }
  ++eventDepth_;
  const bool handled = QsciScintilla::event(e);
  endEvent();
  return handled;
}

bool PadEditor::viewportEvent(QEvent* e) {
  ++eventDepth_;
  ++viewportDepth_;
  const bool handled = QsciScintilla::viewportEvent(e);
  --viewportDepth_;
  endEvent();
  return handled;
}

// The widget sends itself events (input-method queries among them) in the middle of handling one: the
// edit is finished, and the history emptied, once the outermost event is done.
void PadEditor::endEvent() {
  if (--eventDepth_ > 0) return;
  finishEdit();
  forgetUndoHistory();
}

void PadEditor::keyPressEvent(QKeyEvent* e) {
  if (onKeyDown) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    onKeyDown(enter ? 13 : e->key());
  }
  // A chord types nothing, whatever text the platform or input method gives it; Ctrl+Alt is AltGr on
  // some keyboards and types.
  const auto chord = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!e->text().isEmpty() && chord != Qt::NoModifier && chord != (Qt::ControlModifier | Qt::AltModifier)) {
    QKeyEvent silent(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                     e->nativeModifiers());
    QsciScintilla::keyPressEvent(&silent);
    e->setAccepted(silent.isAccepted());
    return;
  }
  QsciScintilla::keyPressEvent(e);
}

// Ctrl (the widget's choice on X11) or Alt with the mouse would make a block selection, whose SelText is
// the whole run of text between its corners: the editor has only ordinary selections.
namespace {
void dropBlockModifiers(QMouseEvent* e) { e->setModifiers(e->modifiers() & ~(Qt::ControlModifier | Qt::AltModifier)); }
}  // namespace

void PadEditor::mousePressEvent(QMouseEvent* e) {
  dropBlockModifiers(e);
  QsciScintilla::mousePressEvent(e);
}

void PadEditor::mouseDoubleClickEvent(QMouseEvent* e) {
  dropBlockModifiers(e);
  QsciScintilla::mouseDoubleClickEvent(e);
}

void PadEditor::inputMethodEvent(QInputMethodEvent* e) {
  // The widget drops a preedit that comes with a commit: it gets one event for each.
  if (!e->commitString().isEmpty() && !e->preeditString().isEmpty()) {
    QInputMethodEvent commit;
    commit.setCommitString(e->commitString(), e->replacementStart(), e->replacementLength());
    inputMethodEvent(&commit);
    QInputMethodEvent preedit(e->preeditString(), e->attributes());
    inputMethodEvent(&preedit);
    return;
  }
  // Starting on a selection deletes it for good, which is an edit of its own.
  const bool deletesSelection = !composing_ && !e->preeditString().isEmpty() && !SendScintilla(SCI_GETSELECTIONEMPTY);
  const bool editPendingBefore = editPending_;
  QsciScintilla::inputMethodEvent(e);
  preedit_ = e->preeditString();
  composing_ = !preedit_.isEmpty();
  bool caretShown = true;
  if (composing_) {
    // The widget has put the caret where the input method's cursor attribute says, inside the preedit.
    qsizetype caretUnit = preedit_.size();
    for (const QInputMethodEvent::Attribute& a : e->attributes()) {
      if (a.type != QInputMethodEvent::Cursor) continue;
      caretUnit = std::clamp<qsizetype>(a.start, 0, preedit_.size());
      caretShown = a.length != 0;
    }
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    markPreedit(*this, caret - static_cast<long>(preedit_.left(caretUnit).toUtf8().size()), *e);
  }
  // A cursor attribute of no length hides the caret while the input method converts.
  SendScintilla(SCI_SETCARETSTYLE, caretShown ? CARETSTYLE_LINE : CARETSTYLE_INVISIBLE);
  // The stages of a composition are no edit: only its committed text is.
  if (e->commitString().isEmpty() && !deletesSelection) editPending_ = editPendingBefore;
}

void PadEditor::endComposition() {
  if (!composing_) return;
  // ibus commits the preedit on commit(), fcitx on reset(): the text shown is committed once, by whichever.
  QGuiApplication::inputMethod()->commit();
  if (composing_) resetInputMethod();
  if (!composing_) return;
  // The input method had nothing to commit: the text shown is kept, as a line edit keeps it.
  QInputMethodEvent commit;
  commit.setCommitString(preedit_);
  inputMethodEvent(&commit);
  finishEdit();
}

void PadEditor::forgetUndoHistory() {
  if (!composing_ && SendScintilla(SCI_CANUNDO)) SendScintilla(SCI_EMPTYUNDOBUFFER);
}

QVariant PadEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query != Qt::ImCursorRectangle) return QsciScintilla::inputMethodQuery(query);
  // The widget's own answer stays where the last composition began.
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  const QPoint at(static_cast<int>(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, caret)),
                  static_cast<int>(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, caret)));
  const int height = static_cast<int>(SendScintilla(SCI_TEXTHEIGHT, SendScintilla(SCI_LINEFROMPOSITION, caret)));
  return QRect(viewport()->mapTo(this, at), QSize(1, height));
}
