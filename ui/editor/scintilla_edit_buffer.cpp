// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/scintilla_edit_buffer.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <optional>
#include <thread>

#include "core/case_fold.h"
#include "core/piece_queue.h"
#include "core/undo_record.h"
#include "core/utf.h"
#include "ui/editor/pad_editor.h"
#include "ui/editor/scintilla_bytes.h"
#include "ui/editor/scintilla_replace_all.h"

namespace {
// Replace all hands the box its new text in pieces of about this size, as they are made.
constexpr size_t kPieceBytes = 1 << 16;

// Our own changes raise Change once themselves; the editor takes their notices for no edit of the user's.
// Scintilla's undo history is emptied after them, so it need not copy what they remove and insert.
class OwnChange {
 public:
  explicit OwnChange(PadEditor& editor) : editor_(editor) {
    editor_.endComposition();
    editor_.ownChange = true;
    editor_.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
  }
  ~OwnChange() {
    editor_.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
    editor_.ownChange = false;
    editor_.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  }

 private:
  PadEditor& editor_;
};
}  // namespace

ScintillaEditBuffer::ScintillaEditBuffer(PadEditor& editor) : editor_(editor) {
  send(QsciScintillaBase::SCI_INDICSETSTYLE, kRawMarkerIndicator, QsciScintillaBase::INDIC_HIDDEN);
  editor_.onEdited = [this] { raiseChange(); };
  editor_.buffer = this;
}

long ScintillaEditBuffer::send(unsigned int message, unsigned long wParam, long lParam) const {
  return editor_.SendScintilla(message, wParam, lParam);
}

void ScintillaEditBuffer::dropLineIndex() { lineIndex_.drop(); }

long ScintillaEditBuffer::bytePosition(int32_t unitPosition) const {
  lineIndex_.need();
  const long line =
      send(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, unitPosition, QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
  const long lineUnits =
      send(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line, QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
  const long lineBytes = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  if (unitPosition == lineUnits) return lineBytes;
  const long bytes = send(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, lineBytes, unitPosition - lineUnits);
  // Inside a surrogate pair Scintilla finds no position: take the one before the pair.
  if (bytes == 0)
    return send(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, lineBytes, unitPosition - lineUnits - 1);
  return bytes;
}

int32_t ScintillaEditBuffer::unitPosition(long bytePosition) const {
  lineIndex_.need();
  const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, bytePosition);
  const long lineUnits =
      send(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line, QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
  const long lineBytes = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  return static_cast<int32_t>(lineUnits + send(QsciScintillaBase::SCI_COUNTCODEUNITS, lineBytes, bytePosition));
}

std::u16string ScintillaEditBuffer::Text() const { return textBetween(0, send(QsciScintillaBase::SCI_GETLENGTH)); }

std::function<std::u16string()> ScintillaEditBuffer::textSnapshot() const {
  const long length = send(QsciScintillaBase::SCI_GETLENGTH);
  return snapshotOf(
      std::string_view(std::bit_cast<const char*>(send(QsciScintillaBase::SCI_GETRANGEPOINTER, 0, length)),
                       static_cast<size_t>(length)));
}

std::function<std::u16string()> ScintillaEditBuffer::snapshotOf(std::string_view bytes) const {
  // The few marker bytes are looked up now; the conversion of the rest waits for the caller.
  return snapshotOf(std::string(bytes), rawMarkersIn(bytes, [this](long position) { return markerValueAt(position); }));
}

std::function<std::u16string()> ScintillaEditBuffer::snapshotOf(std::string utf8,
                                                                std::vector<std::pair<size_t, uint8_t>> markers) {
  return [utf8 = std::move(utf8), markers = std::move(markers)] {
    return fromScintillaBytes(utf8, 0, [&markers](long position) {
      const auto at = static_cast<size_t>(position);
      const auto it = std::lower_bound(markers.begin(), markers.end(), std::pair<size_t, uint8_t>(at, 0));
      return it != markers.end() && it->first == at ? static_cast<int>(it->second) : -1;
    });
  };
}

void ScintillaEditBuffer::setText(const std::u16string& t) {
  {
    OwnChange own(editor_);
    replaceBytes(0, send(QsciScintillaBase::SCI_GETLENGTH), {t});
    // The caret to the start, shown from the top: what SCI_GOTOPOS does, without laying out the first
    // line here for its caret, which the lexer's colours at the next paint would lay out again.
    send(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0);
    send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 0);
    send(QsciScintillaBase::SCI_SETXOFFSET, 0);
  }
  raiseChange();
}

std::u16string ScintillaEditBuffer::textBetween(long start, long end) const {
  // Read in place: only the indicator is asked meanwhile, which moves no text.
  const auto* bytes = std::bit_cast<const char*>(send(QsciScintillaBase::SCI_GETRANGEPOINTER, start, end - start));
  return fromScintillaBytes(std::string_view(bytes, static_cast<size_t>(end - start)), start,
                            [this](long position) { return markerValueAt(position); });
}

int ScintillaEditBuffer::markerValueAt(long position) const {
  const long value = send(QsciScintillaBase::SCI_INDICATORVALUEAT, kRawMarkerIndicator, position);
  return value & QsciScintillaBase::SC_INDICVALUEBIT ? static_cast<int>(value & 0xFF) : -1;
}

long ScintillaEditBuffer::replaceBytes(long start, long end, std::initializer_list<std::u16string_view> parts) {
  return writeBytes(start, end, toScintillaBytes(parts));
}

long ScintillaEditBuffer::writeBytes(long start, long end, const ScintillaBytes& held) {
  // With its length: SCI_SETTEXT would end the text at its first NUL.
  // Scintilla builds the UTF-16 line index of a whole new text faster afresh than line by line.
  const bool whole = start == 0 && end == send(QsciScintillaBase::SCI_GETLENGTH);
  if (whole) dropLineIndex();
  send(QsciScintillaBase::SCI_SETTARGETRANGE, start, end);
  editor_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<uintptr_t>(held.bytes.size()),
                        held.bytes.c_str());
  markRawBytes(start, held.markers);
  return start + static_cast<long>(held.bytes.size());
}

void ScintillaEditBuffer::markRawBytes(long start, const std::vector<std::pair<size_t, uint8_t>>& markers) {
  send(QsciScintillaBase::SCI_SETINDICATORCURRENT, kRawMarkerIndicator);
  for (size_t k = 0; k < markers.size(); ++k) {
    const auto [offset, value] = markers[k];
    // Neighbouring markers differ in bit 8, so their runs never merge and text typed between them
    // takes no marker.
    send(QsciScintillaBase::SCI_SETINDICATORVALUE,
         QsciScintillaBase::SC_INDICVALUEBIT | static_cast<long>(value) | static_cast<long>(k % 2) << 8);
    send(QsciScintillaBase::SCI_INDICATORFILLRANGE, start + static_cast<long>(offset), 1);
  }
}

int32_t ScintillaEditBuffer::SelStart() const { return unitPosition(send(QsciScintillaBase::SCI_GETSELECTIONSTART)); }

void ScintillaEditBuffer::setSelStart(int32_t n) {
  send(QsciScintillaBase::SCI_GOTOPOS, bytePosition(std::min(n, length())));
}

int32_t ScintillaEditBuffer::SelLength() const {
  return unitPosition(send(QsciScintillaBase::SCI_GETSELECTIONEND)) - SelStart();
}

void ScintillaEditBuffer::setSelLength(int32_t n) {
  const int32_t start = SelStart();
  const int32_t end = start + std::min(n, length() - start);
  send(QsciScintillaBase::SCI_SETSEL, bytePosition(start), bytePosition(end));
}

std::u16string ScintillaEditBuffer::SelText() const {
  return textBetween(send(QsciScintillaBase::SCI_GETSELECTIONSTART), send(QsciScintillaBase::SCI_GETSELECTIONEND));
}

void ScintillaEditBuffer::setSelText(const std::u16string& s) {
  {
    OwnChange own(editor_);
    replaceBetween(send(QsciScintillaBase::SCI_GETSELECTIONSTART), send(QsciScintillaBase::SCI_GETSELECTIONEND), s);
  }
  raiseChange();
}

void ScintillaEditBuffer::replaceRange(int32_t start, int32_t end, const std::u16string& s) {
  {
    OwnChange own(editor_);
    end = std::min(end, length());
    start = std::min(start, end);
    const long from = bytePosition(start);
    long to = bytePosition(end);
    // An end inside a surrogate pair keeps the half of the pair that lies outside the range.
    const bool startsInPair = unitPosition(from) < start;
    const bool endsInPair = unitPosition(to) < end;
    std::u16string withHalves;
    if (startsInPair || endsInPair) {
      if (startsInPair) withHalves = textBetween(from, send(QsciScintillaBase::SCI_POSITIONAFTER, from)).substr(0, 1);
      withHalves += s;
      if (endsInPair) {
        const long pairEnd = send(QsciScintillaBase::SCI_POSITIONAFTER, to);
        withHalves += textBetween(to, pairEnd).substr(1);
        to = pairEnd;
      }
    }
    const std::u16string_view text = startsInPair || endsInPair ? std::u16string_view(withHalves) : s;
    // Scintilla clears a whole document at once but removes a stretch line by line, at about half the cost
    // of inserting the line again: a stretch that holds most of the document is replaced with the rest.
    const long length = send(QsciScintillaBase::SCI_GETLENGTH);
    if ((from + (length - to)) * 2 < to - from) {
      const long newEnd = replaceBytes(0, length, {textBetween(0, from), text, textBetween(to, length)});
      // The bytes behind are written as they were, so the caret's byte position is known without the
      // line index, unless the caret ends inside a pair.
      const bool caretInPair = endsInPair || (!text.empty() && isHighSurrogate(text.back()));
      send(QsciScintillaBase::SCI_GOTOPOS,
           caretInPair ? bytePosition(start + static_cast<int32_t>(s.size())) : newEnd - (length - to));
    } else {
      replaceBetween(from, to, text);
      send(QsciScintillaBase::SCI_GOTOPOS, bytePosition(start + static_cast<int32_t>(s.size())));
    }
  }
  raiseChange();
}

bool ScintillaEditBuffer::replaceEveryMatch(const std::u16string& find, const std::u16string& by, bool foldCase,
                                            UndoRecord& undo) {
  // No raw byte and no half of a pair: texts whose UTF-8 can only match whole characters.
  if (find.empty() || !surrogatesPaired(find, false) || !surrogatesPaired(by, false)) return false;
  editor_.endComposition();
  const std::string needle = toScintillaBytes({foldCase ? toUpperUnits(find) : find}).bytes;
  const long length = send(QsciScintillaBase::SCI_GETLENGTH);
  // Read in place: nothing changes the text until the new bytes are written.
  const std::string_view bytes(std::bit_cast<const char*>(send(QsciScintillaBase::SCI_GETRANGEPOINTER, 0, length)),
                               static_cast<size_t>(length));
  const std::string folded = foldCase ? foldedScintillaBytes(bytes) : std::string();
  const std::string_view haystack = foldCase ? std::string_view(folded) : bytes;
  const size_t first = haystack.find(needle);
  if (first == std::string_view::npos) {
    undo.text = UndoText::later(snapshotOf(bytes));
    undo.caret = SelStart();
    return true;
  }
  // A stretch short against the whole text is better edited alone, as replaceRange does; the last
  // occurrence tells nearly where the last match ends.
  const size_t last = lastOccurrence(haystack, needle);
  const auto stretch = static_cast<long>(last + needle.size() - first);
  if ((length - stretch) * 2 >= stretch) return false;
  // The old undo text goes first, so that its memory can take the new one.
  undo.text = UndoText();
  // One copy of the old bytes: the undo text keeps it, and a worker makes the new bytes from it while the
  // box takes in each piece made so far.
  std::string old(bytes);
  std::vector<std::pair<size_t, uint8_t>> markers =
      rawMarkersIn(old, [this](long position) { return markerValueAt(position); });
  const std::string_view oldHaystack = foldCase ? std::string_view(folded) : std::string_view(old);
  const std::string byBytes = toScintillaBytes({by}).bytes;
  // The undo caret goes behind the last match, which starts at most a match's length before the last
  // occurrence, within the matched characters.
  const int32_t lastUnits = unitPosition(static_cast<long>(last));
  PieceQueue pieces;
  ReplacedBytes replaced;
  std::exception_ptr failure;
  {
    OwnChange own(editor_);
    std::jthread worker([&] {
      try {
        replaced = replaceEvery(old, oldHaystack, needle, byBytes, markers, kPieceBytes,
                                [&pieces](std::string piece) { pieces.push(std::move(piece)); });
      } catch (...) {
        failure = std::current_exception();
      }
      pieces.close();
    });
    dropLineIndex();
    send(QsciScintillaBase::SCI_DELETERANGE, 0, length);
    // Room for the whole new text while the worker starts, so that Scintilla does not grow its buffers
    // piece by piece.
    const size_t estimate = estimatedReplacedSize(oldHaystack, needle, byBytes.size(), kPieceBytes);
    send(QsciScintillaBase::SCI_ALLOCATE, estimate + estimate / 32);
    while (std::optional<std::string> piece = pieces.pop()) {
      if (!piece->empty())
        editor_.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(piece->size()), piece->c_str());
    }
    worker.join();
    if (failure) {
      // The old text goes back before the failure is passed on.
      writeBytes(0, send(QsciScintillaBase::SCI_GETLENGTH), ScintillaBytes{std::move(old), std::move(markers)});
      std::rethrow_exception(failure);
    }
    markRawBytes(0, replaced.markers);
    send(QsciScintillaBase::SCI_GOTOPOS,
         static_cast<long>(replaced.end + replaced.size) - static_cast<long>(old.size()));
  }
  const auto count = static_cast<long>(replaced.count);
  const long grown = count * (static_cast<long>(by.size()) - static_cast<long>(find.size()));
  const size_t tailUnits =
      fromScintillaBytes(std::string_view(old).substr(last, replaced.end - last), 0, [](long) { return -1; }).size();
  undo.caret = lastUnits + static_cast<int32_t>(tailUnits) + static_cast<int32_t>(grown);
  undo.text = UndoText::later(snapshotOf(std::move(old), std::move(markers)));
  raiseChange();
  return true;
}

void ScintillaEditBuffer::replaceBetween(long start, long end, std::u16string_view text) {
  // The raw bytes on either side are written again with the new text, so that raw bytes meeting
  // across the edit get their markers.
  const auto charAt = [this](long position) { return send(QsciScintillaBase::SCI_GETCHARAT, position); };
  const long length = send(QsciScintillaBase::SCI_GETLENGTH);
  long before = start;
  while (start - before < 3 && before > 0 && send(QsciScintillaBase::SCI_POSITIONBEFORE, before) == before - 1 &&
         charAt(before - 1) < 0)
    --before;
  // Behind, raw continuation bytes are taken on past the third, so that a raw lead taken along never
  // loses the bytes that make it a marker.
  long after = end;
  while (after < length && send(QsciScintillaBase::SCI_POSITIONAFTER, after) == after + 1 && charAt(after) < 0 &&
         (after - end < 3 || static_cast<unsigned char>(charAt(after)) <= 0xBF))
    ++after;
  // So are the CRs before and the LFs behind: Scintilla's UTF-16 line index goes wrong when an edit
  // joins a CR before it with an LF behind it (one position short from there on).
  while (before > 0 && charAt(before - 1) == '\r') --before;
  while (after < length && charAt(after) == '\n') ++after;
  const std::u16string leading = textBetween(before, start);
  const std::u16string trailing = textBetween(end, after);
  const long newEnd = replaceBytes(before, after, {leading, text, trailing});
  // Each raw byte behind is one byte again, so the caret goes right before them.
  send(QsciScintillaBase::SCI_GOTOPOS, newEnd - (after - end));
}

int32_t ScintillaEditBuffer::length() const { return unitPosition(send(QsciScintillaBase::SCI_GETLENGTH)); }
