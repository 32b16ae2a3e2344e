// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/preedit_marks.h"

#include <Qsci/qsciscintillabase.h>

#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <algorithm>

namespace {
using Sci = QsciScintillaBase;

// Scintilla's input-method indicators, given looks of our own; each range carries its colour as its value.
constexpr int kBackground = Sci::INDIC_IME;
constexpr int kForeground = Sci::INDIC_IME + 1;
constexpr int kUnderline = Sci::INDIC_IME + 2;
constexpr int kDashUnderline = Sci::INDIC_IME + 3;
constexpr int kValueIsColour = Sci::SC_INDICFLAG_VALUEBEFORE;  // SC_INDICFLAG_VALUEFORE, misspelt in the header

// Red goes in the lowest byte, as Scintilla orders colours: red 255, green 128, blue 0 gives
// 0x80FF before the value bit. That bit also keeps black from being 0, which would mean no
// indicator.
long colourValue(const QColor& c) {
  return static_cast<long>(c.red() | c.green() << 8 | c.blue() << 16) | Sci::SC_INDICVALUEBIT;
}

// The indicator and its value must be set before the fill, which uses whichever are current. The
// last argument is a length, not an end.
void fill(Sci& editor, int indicator, const QColor& colour, long from, long to) {
  editor.SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator);
  editor.SendScintilla(Sci::SCI_SETINDICATORVALUE, colourValue(colour));
  editor.SendScintilla(Sci::SCI_INDICATORFILLRANGE, from, to - from);
}

QColor defaultTextColour(Sci& editor) {
  const auto bgr = static_cast<int>(editor.SendScintilla(Sci::SCI_STYLEGETFORE, Sci::STYLE_DEFAULT));
  return {bgr & 0xFF, bgr >> 8 & 0xFF, bgr >> 16 & 0xFF};
}
}  // namespace

void setUpPreeditMarks(Sci& editor) {
  const std::pair<int, int> looks[] = {{kBackground, Sci::INDIC_FULLBOX},
                                       {kForeground, Sci::INDIC_TEXTFORE},
                                       {kUnderline, Sci::INDIC_PLAIN},
                                       {kDashUnderline, Sci::INDIC_DASH}};
  for (const auto& [indicator, style] : looks) {
    editor.SendScintilla(Sci::SCI_INDICSETSTYLE, indicator, style);
    // With the colour taken from each range's value, segments of different colours can share one
    // indicator.
    editor.SendScintilla(Sci::SCI_INDICSETFLAGS, indicator, kValueIsColour);
  }
  // The highlight is as solid as a selection, and the text stands on it.
  editor.SendScintilla(Sci::SCI_INDICSETALPHA, kBackground, 255);
  editor.SendScintilla(Sci::SCI_INDICSETOUTLINEALPHA, kBackground, 255);
  editor.SendScintilla(Sci::SCI_INDICSETUNDER, kBackground, 1L);
}

void markPreedit(Sci& editor, long start, const QInputMethodEvent& e) {
  const QString& preedit = e.preeditString();
  // Byte positions of the preedit's UTF-16 units in the UTF-8 text.
  const auto byteAt = [&](qsizetype unit) {
    // Converting the prefix gives its byte length: for "a" and a three-byte kana at start 10, unit
    // 1 is at 11 and unit 2 at 14. Units beyond the preedit are clamped to its ends.
    return start + static_cast<long>(preedit.left(std::clamp<qsizetype>(unit, 0, preedit.size())).toUtf8().size());
  };
  const long end = byteAt(preedit.size());
  // Old marks go first, since the fills below touch only the ranges that the event formats.
  for (int indicator = Sci::INDIC_IME; indicator <= Sci::INDIC_IME_MAX; ++indicator) {
    editor.SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator);
    editor.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, start, end - start);
  }
  const QColor textColour = defaultTextColour(editor);
  for (const QInputMethodEvent::Attribute& a : e.attributes()) {
    // Other attributes, such as the cursor, carry no text format.
    if (a.type != QInputMethodEvent::TextFormat) continue;
    const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
    const long from = byteAt(a.start);
    const long to = byteAt(a.start + a.length);
    // Empty ranges, including those clamped to nothing, are skipped.
    if (from >= to) continue;
    // An unset brush still reports black as its colour, so without both tests a plain segment
    // would get a black box.
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
      fill(editor, kBackground, format.background().color(), from, to);
    const bool foreground =
        format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush;
    if (foreground) fill(editor, kForeground, format.foreground().color(), from, to);
    if (format.underlineStyle() != QTextCharFormat::NoUnderline) {
      QColor colour = format.underlineColor();
      // An underline with no colour of its own follows the segment's text colour, or the editor's
      // default where the segment sets none.
      if (!colour.isValid()) colour = foreground ? format.foreground().color() : textColour;
      // Dashes are kept; the other underline styles, dotted or wavy ones included, become a plain
      // line.
      fill(editor, format.underlineStyle() == QTextCharFormat::DashUnderline ? kDashUnderline : kUnderline, colour,
           from, to);
    }
  }
}
