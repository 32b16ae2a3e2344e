/*
 * Presents a Scintilla editor as an edit buffer counted in UTF-16 units, while Scintilla itself
 * counts UTF-8 bytes. Selection and length calls convert between the two through bytePosition and
 * unitPosition, and read the editor afresh each time instead of caching. Replacing text happens
 * inside an OwnChange scope that closes before raiseChange; the user's own edits reach raiseChange
 * through the editor's onEdited.
 */
#include "ui/scintilla_edit_buffer.h"

#include <algorithm>

#include "core/utf.h"
#include "ui/pad_editor.h"

namespace {
// Our own changes raise Change once themselves; the editor's notices of the user's edits are off meanwhile.
class OwnChange {
 public:
  explicit OwnChange(PadEditor& editor) : editor_(editor) {
    // Comes before the notices go off, so an edit made by ending the composition is still
    // reported.
    editor_.endComposition();
    editor_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
  }
  // As a destructor this also runs when encoding the text throws, so the notices cannot stay off.
  ~OwnChange() {
    editor_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, PadEditor::kModEventMask);
    editor_.forgetUndoHistory();
  }

 private:
  PadEditor& editor_;
};
}  // namespace

ScintillaEditBuffer::ScintillaEditBuffer(PadEditor& editor) : editor_(editor) {
  // The editor now holds this object in two places, so it must not call back once the buffer is
  // destroyed.
  editor_.onEdited = [this] { raiseChange(); };
  editor_.buffer = this;
}

long ScintillaEditBuffer::send(unsigned int message, unsigned long wParam, long lParam) const {
  return editor_.SendScintilla(message, wParam, lParam);
}

// Finds the line through Scintilla's UTF-16 line index, which must be allocated in the editor,
// then counts only within that line. With a line starting at unit 10 and byte 12 and holding "a"
// and a surrogate pair, unit 12 falls inside the pair: the first count gives 0, the retry for unit
// 11 gives byte 13.
long ScintillaEditBuffer::bytePosition(int32_t unitPosition) const {
  const long line = send(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, unitPosition,
                         QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
  const long lineUnits = send(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line,
                              QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
  const long lineBytes = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  // A line start needs no count; at the start of the text the true answer 0 would look like a
  // failure below.
  if (unitPosition == lineUnits) return lineBytes;
  const long bytes = send(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, lineBytes, unitPosition - lineUnits);
  // Inside a surrogate pair Scintilla finds no position: take the one before the pair.
  if (bytes == 0) return send(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, lineBytes, unitPosition - lineUnits - 1);
  return bytes;
}

int32_t ScintillaEditBuffer::unitPosition(long bytePosition) const {
  const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, bytePosition);
  const long lineUnits = send(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line,
                              QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
  const long lineBytes = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  return static_cast<int32_t>(lineUnits + send(QsciScintillaBase::SCI_COUNTCODEUNITS, lineBytes, bytePosition));
}

std::u16string ScintillaEditBuffer::Text() const {
  const long bytes = send(QsciScintillaBase::SCI_GETLENGTH);
  // One byte more for the NUL Scintilla appends; the resize drops it, and NULs within the text
  // stay.
  std::string utf8(static_cast<size_t>(bytes) + 1, '\0');
  editor_.SendScintilla(QsciScintillaBase::SCI_GETTEXT, static_cast<unsigned long>(bytes + 1), utf8.data());
  utf8.resize(static_cast<size_t>(bytes));
  return decodeUtf8Keeping(utf8);
}

void ScintillaEditBuffer::setText(const std::u16string& t) {
  {
    OwnChange own(editor_);
    const std::string utf8 = encodeUtf8Keeping(t);
    // With its length: SCI_SETTEXT would end the text at its first NUL.
    send(QsciScintillaBase::SCI_SETTARGETRANGE, 0, send(QsciScintillaBase::SCI_GETLENGTH));
    editor_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()), utf8.c_str());
    send(QsciScintillaBase::SCI_GOTOPOS, 0);
  }
  // Outside the scope, so Change handlers run with the notices on again.
  raiseChange();
}

int32_t ScintillaEditBuffer::SelStart() const { return unitPosition(send(QsciScintillaBase::SCI_GETSELECTIONSTART)); }

// Leaves an empty selection, so set the start before the length. n must not be negative.
void ScintillaEditBuffer::setSelStart(int32_t n) {
  send(QsciScintillaBase::SCI_GOTOPOS, bytePosition(std::min(n, length())));
}

int32_t ScintillaEditBuffer::SelLength() const {
  return unitPosition(send(QsciScintillaBase::SCI_GETSELECTIONEND)) - SelStart();
}

void ScintillaEditBuffer::setSelLength(int32_t n) {
  const int32_t start = SelStart();
  // Cut off at the end of the text: start 7, n 5 and length 10 give end 10.
  const int32_t end = start + std::min(n, length() - start);
  send(QsciScintillaBase::SCI_SETSEL, bytePosition(start), bytePosition(end));
}

std::u16string ScintillaEditBuffer::SelText() const {
  const long start = send(QsciScintillaBase::SCI_GETSELECTIONSTART);
  const long end = send(QsciScintillaBase::SCI_GETSELECTIONEND);
  std::string utf8(static_cast<size_t>(end - start) + 1, '\0');
  editor_.SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, utf8.data());
  utf8.resize(static_cast<size_t>(end - start));
  return decodeUtf8Keeping(utf8);
}

void ScintillaEditBuffer::setSelText(const std::u16string& s) {
  {
    OwnChange own(editor_);
    // Read after OwnChange, since ending a composition can move the selection.
    const long start = send(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = send(QsciScintillaBase::SCI_GETSELECTIONEND);
    const std::string utf8 = encodeUtf8Keeping(s);
    send(QsciScintillaBase::SCI_SETTARGETRANGE, start, end);
    editor_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()),
                          utf8.c_str());
    // Puts the caret behind the new text, counted in bytes: one kana advances it by three.
    send(QsciScintillaBase::SCI_GOTOPOS, start + static_cast<long>(utf8.size()));
  }
  raiseChange();
}

// The end's byte position converted to units: "a" and one kana are four bytes but length 2.
int32_t ScintillaEditBuffer::length() const { return unitPosition(send(QsciScintillaBase::SCI_GETLENGTH)); }
