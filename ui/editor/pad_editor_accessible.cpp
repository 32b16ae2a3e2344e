// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/pad_editor_accessible.h"

#include <algorithm>

#include "platform/qt_text.h"
#include "ui/editor/pad_editor.h"
#include "ui/editor/scintilla_edit_buffer.h"

namespace {
// Answers accessibility queries about a PadEditor in UTF-16 offsets, while the widget itself works
// in byte positions. The factory hands Qt an object that holds no text or caret state of its own,
// so answers follow the widget as it is now. Incoming offsets go through bytes, then to Scintilla
// as messages, and positions that come back go through units. Both conversions rest on the
// editor's buffer; while it is null they give 0 and the text counts as empty.
QAccessibleInterface* padEditorFactory(const QString& className, QObject* object) {
  // Qt also tries the names of an object's base classes, and nullptr leaves the object to other
  // factories.
  if (className != QLatin1String(PadEditor::staticMetaObject.className())) return nullptr;
  return new PadEditorAccessible(*static_cast<PadEditor*>(object));
}
}  // namespace

PadEditorAccessible::PadEditorAccessible(PadEditor& editor)
    : QAccessibleWidget(&editor, QAccessible::EditableText), editor_(editor) {}

void PadEditorAccessible::install() {
  static const bool installed = [] {
    QAccessible::installFactory(padEditorFactory);
    return true;
  }();
  (void)installed;
}

void* PadEditorAccessible::interface_cast(QAccessible::InterfaceType t) {
  // The cast matters: the text interface is the second base, so its address differs from this, and
  // a void* cannot be adjusted later.
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

QString PadEditorAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return editor_.buffer ? toQString(editor_.buffer->Text()) : QString();
  return QAccessibleWidget::text(t);
}

long PadEditorAccessible::send(unsigned int message, unsigned long wParam, long lParam) const {
  return editor_.SendScintilla(message, wParam, lParam);
}

// Offsets out of range are clamped: with 10 units, -1 gives the start and 15 the end.
long PadEditorAccessible::bytes(int offset) const {
  return editor_.buffer ? editor_.buffer->bytePosition(std::clamp(offset, 0, characterCount())) : 0;
}

int PadEditorAccessible::units(long bytePosition) const {
  return editor_.buffer ? editor_.buffer->unitPosition(bytePosition) : 0;
}

void PadEditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || selectionCount() == 0) return;
  *startOffset = units(send(QsciScintillaBase::SCI_GETSELECTIONSTART));
  *endOffset = units(send(QsciScintillaBase::SCI_GETSELECTIONEND));
}

int PadEditorAccessible::selectionCount() const { return send(QsciScintillaBase::SCI_GETSELECTIONEMPTY) ? 0 : 1; }

void PadEditorAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void PadEditorAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) send(QsciScintillaBase::SCI_SETEMPTYSELECTION, send(QsciScintillaBase::SCI_GETCURRENTPOS));
}

void PadEditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  // The caret lands at endOffset, the second argument of SCI_SETSEL.
  if (selectionIndex == 0) send(QsciScintillaBase::SCI_SETSEL, bytes(startOffset), bytes(endOffset));
}

int PadEditorAccessible::cursorPosition() const { return units(send(QsciScintillaBase::SCI_GETCURRENTPOS)); }

void PadEditorAccessible::setCursorPosition(int position) { send(QsciScintillaBase::SCI_GOTOPOS, bytes(position)); }

QString PadEditorAccessible::text(int startOffset, int endOffset) const {
  const long start = bytes(startOffset);
  // A reversed range becomes an empty one, not a negative size.
  const long end = std::max(start, bytes(endOffset));
  // Scintilla writes a NUL behind the range: 3 bytes of text need a buffer of 4, and the chop
  // below drops the last.
  QByteArray utf8(static_cast<qsizetype>(end - start) + 1, '\0');
  editor_.SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, utf8.data());
  utf8.chop(1);
  return QString::fromUtf8(utf8);
}

int PadEditorAccessible::characterCount() const { return editor_.buffer ? editor_.buffer->length() : 0; }

QRect PadEditorAccessible::characterRect(int offset) const {
  const long position = bytes(offset);
  const long next = send(QsciScintillaBase::SCI_POSITIONAFTER, position);
  const int x = static_cast<int>(send(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, position));
  const int y = static_cast<int>(send(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, position));
  const int nextX = static_cast<int>(send(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, next));
  const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
  const int height = static_cast<int>(send(QsciScintillaBase::SCI_TEXTHEIGHT, line));
  // At a line's end the next position lies on the following line, so nextX - x can be negative (0
  // - 120); the width is then 1.
  QRect rect(x, y, std::max(nextX - x, 1), height);
  rect.moveTo(editor_.viewport()->mapToGlobal(rect.topLeft()));
  return rect;
}

int PadEditorAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint p = editor_.viewport()->mapFromGlobal(point);
  const long position = send(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE, p.x(), p.y());
  // Scintilla gives a negative position when no character is close to the point.
  return position < 0 ? -1 : units(position);
}

void PadEditorAccessible::scrollToSubstring(int startIndex, int endIndex) {
  // The second position takes priority when the range does not fit, so the start stays in view.
  send(QsciScintillaBase::SCI_SCROLLRANGE, bytes(endIndex), bytes(startIndex));
}

QString PadEditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  return {};
}
