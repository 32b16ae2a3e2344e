// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QTextCharFormat>

#include "ui/windowed_program.h"

namespace {
using Attribute = QInputMethodEvent::Attribute;

void send(frmPad& pad, QInputMethodEvent& e) {
  QApplication::sendEvent(&pad.editor(), &e);
  QApplication::processEvents();
}

// The events fcitx and ibus send: the preedit with its caret, underlined while typed, the segment being
// converted highlighted.
void preedit(frmPad& pad, const QString& text, int caret, bool converting = false) {
  QTextCharFormat format;
  if (converting) {
    format.setBackground(Qt::darkBlue);
    format.setForeground(Qt::white);
  } else {
    format.setUnderlineStyle(QTextCharFormat::DashUnderline);
  }
  const QList<Attribute> attributes = {
      Attribute(QInputMethodEvent::TextFormat, 0, static_cast<int>(text.size()), format),
      Attribute(QInputMethodEvent::Cursor, caret, 1, QVariant())};
  QInputMethodEvent e(text, attributes);
  send(pad, e);
}

void commit(frmPad& pad, const QString& text) {
  QInputMethodEvent e;
  e.setCommitString(text);
  send(pad, e);
}

// nihongo as Mozc shows it while it is typed.
const std::pair<const char16_t*, int> kTypedNihongo[] = {
    {u"ｎ", 1}, {u"に", 1}, {u"にｈ", 2}, {u"にほ", 2}, {u"にほｎ", 3}, {u"にほんｇ", 4}, {u"にほんご", 4}};

struct ComposingProgram : WindowedProgram {
  frmPad& pad;
  int changes = 0;

  explicit ComposingProgram(const std::u16string& text) : pad(openPad(text)) {
    pad.txtPad().setSelStart(static_cast<int32_t>(text.size()));
    undo() = UndoRecord{u"the snapshot", 3};
    std::function<void()> marks = pad.txtPad().Change;
    pad.txtPad().Change = [this, marks] {
      ++changes;
      marks();
    };
    QApplication::setActiveWindow(&mainWindow);
    (void)QTest::qWaitForWindowActive(&mainWindow);
    pad.editor().setFocus();
  }
  void typeNihongo(int stages = 7) {
    for (int i = 0; i < stages; ++i) preedit(pad, QString::fromUtf16(kTypedNihongo[i].first), kTypedNihongo[i].second);
  }
  bool changed() { return app.documents.isChanged(pad); }
};
}  // namespace

TEST(InputMethod, NihongoComposedConvertedAndCommittedIsOnceJapaneseText) {
  ComposingProgram p(u"");
  p.typeNihongo();
  EXPECT_EQ(p.pad.editor().text(), QStringLiteral("にほんご"));  // the preedit is shown where it is typed
  preedit(p.pad, QStringLiteral("日本語"), 3, true);             // Space
  EXPECT_EQ(p.pad.editor().text(), QStringLiteral("日本語"));
  EXPECT_EQ(p.changes, 0);
  EXPECT_FALSE(p.changed());

  commit(p.pad, QStringLiteral("日本語"));  // Enter
  preedit(p.pad, QString(), 0);
  EXPECT_TRUE(p.pad.txtPad().Text() == u"日本語");
  EXPECT_EQ(p.pad.txtPad().SelStart(), 3);
  EXPECT_EQ(p.changes, 1);
  EXPECT_TRUE(p.changed());
  EXPECT_EQ(p.pad.editor().SendScintilla(QsciScintillaBase::SCI_CANUNDO), 0);  // no history of its own left

  QTest::keyClick(&p.pad.editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(p.pad.txtPad().Text() == u"the snapshot");
  EXPECT_EQ(p.pad.txtPad().SelStart(), 3);
}

TEST(InputMethod, EscDuringACompositionLeavesTheTextAsItWas) {
  ComposingProgram p(u"前の文\r\n");
  p.typeNihongo(4);
  EXPECT_EQ(p.pad.editor().text(), QStringLiteral("前の文\r\nにほ"));
  commit(p.pad, QString());  // Esc
  EXPECT_TRUE(p.pad.txtPad().Text() == u"前の文\r\n");
  EXPECT_EQ(p.pad.txtPad().SelStart(), 5);
  EXPECT_EQ(p.changes, 0);
  EXPECT_FALSE(p.changed());
}

// A command that changes the text during a composition finds the shown text committed.
TEST(InputMethod, TheProgramsOwnChangeFirstCommitsTheComposition) {
  ComposingProgram p(u"x");
  p.typeNihongo(4);
  p.pad.txtPad().setSelText(u"<B></B>");
  EXPECT_TRUE(p.pad.txtPad().Text() == u"xにほ<B></B>");
  preedit(p.pad, QString(), 0);  // the input method's late answer to the reset
  EXPECT_TRUE(p.pad.txtPad().Text() == u"xにほ<B></B>");
  EXPECT_EQ(p.changes, 2);
}

// fcitx commits the preedit when it is reset, as a toolbar button pressed during a composition does.
TEST(InputMethod, AnInputMethodThatCommitsOnResetCommitsTheCompositionOnce) {
  ComposingProgram p(u"x");
  p.typeNihongo(4);
  p.pad.editor().resetInputMethod = [&p] { commit(p.pad, QStringLiteral("にほ")); };
  p.pad.txtPad().setSelText(u"<B></B>");
  EXPECT_TRUE(p.pad.txtPad().Text() == u"xにほ<B></B>");
  EXPECT_EQ(p.pad.txtPad().SelStart(), 10);
  EXPECT_EQ(p.changes, 2);
}

TEST(InputMethod, TheCandidateWindowFollowsTheCaret) {
  ComposingProgram p(u"一行目\r\n二行目\r\n三行目");
  PadEditor& e = p.pad.editor();
  const auto caretRect = [&] { return e.inputMethodQuery(Qt::ImCursorRectangle).toRect(); };
  const auto expected = [&](long position) {
    const QPoint at(static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position)),
                    static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position)));
    return e.viewport()->mapTo(&e, at);
  };
  p.pad.txtPad().setSelStart(0);
  p.typeNihongo(3);
  EXPECT_EQ(caretRect().topLeft(), expected(e.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
  commit(p.pad, QStringLiteral("にh"));
  const int firstLine = caretRect().y();

  p.pad.txtPad().setSelStart(18);  // the third line
  EXPECT_EQ(caretRect().topLeft(), expected(e.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
  EXPECT_GT(caretRect().y(), firstLine);
  EXPECT_GT(caretRect().height(), 0);
}

namespace {
// A Mozc conversion of two segments as fcitx5 sends it: the selected one in the highlight colours, the
// other underlined with dashes, the cursor at the end of the selected one.
const QColor kHighlight(0x30, 0x8c, 0xc6);

void convertTwoSegments(frmPad& pad, const QString& first, const QString& second, bool secondSelected) {
  QTextCharFormat selected;
  selected.setBackground(kHighlight);
  selected.setForeground(Qt::white);
  QTextCharFormat other;
  other.setUnderlineStyle(QTextCharFormat::DashUnderline);
  const auto length = [](const QString& s) { return static_cast<int>(s.size()); };
  const int caret = secondSelected ? length(first + second) : length(first);
  const QList<Attribute> attributes = {
      Attribute(QInputMethodEvent::TextFormat, 0, length(first), secondSelected ? other : selected),
      Attribute(QInputMethodEvent::TextFormat, length(first), length(second), secondSelected ? selected : other),
      Attribute(QInputMethodEvent::Cursor, caret, 1, QVariant())};
  QInputMethodEvent e(first + second, attributes);
  send(pad, e);
}

// What the text box draws over the characters from one byte position to another on the first line.
struct Drawn {
  int highlight = 0;  // pixels in the highlight colour
  int area = 0;
  bool underlined = false;  // a dark pixel along the foot of the line
};

Drawn drawnOver(PadEditor& e, long from, long to) {
  const QImage image = e.viewport()->grab().toImage();
  const auto x = [&](long at) {
    return static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, at));
  };
  const int top = static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, from));
  const int height = static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0L));
  const qreal scale = image.devicePixelRatio();
  const auto pixel = [&](int px, int py) {
    return image.pixelColor(static_cast<int>(px * scale), static_cast<int>(py * scale));
  };
  Drawn d;
  for (int px = x(from) + 1; px < x(to) - 1; ++px) {
    for (int py = top; py < top + height; ++py) {
      ++d.area;
      if (pixel(px, py) == kHighlight) ++d.highlight;
    }
  }
  // A line, even a dashed one, darkens most of one of the lowest rows; the strokes of characters do not.
  for (int py = top + height - 4; py < top + height; ++py) {
    int dark = 0;
    for (int px = x(from) + 1; px < x(to) - 1; ++px) dark += pixel(px, py).lightness() < 96;
    if (dark * 2 > x(to) - x(from) - 2) d.underlined = true;
  }
  return d;
}
}  // namespace

TEST(InputMethod, TheSelectedSegmentIsHighlightedAndTheOtherUnderlinedAsTheInputMethodSays) {
  ComposingProgram p(u"");
  PadEditor& e = p.pad.editor();
  const QString first = QStringLiteral("今日は");
  const QString second = QStringLiteral("いい天気です");
  const long split = static_cast<long>(first.toUtf8().size());
  const long end = split + static_cast<long>(second.toUtf8().size());

  convertTwoSegments(p.pad, first, second, false);  // Space
  Drawn selected = drawnOver(e, 0, split);
  Drawn other = drawnOver(e, split, end);
  EXPECT_GT(selected.highlight, selected.area / 2);
  EXPECT_EQ(other.highlight, 0);
  EXPECT_TRUE(other.underlined);
  EXPECT_EQ(e.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), split);

  convertTwoSegments(p.pad, first, second, true);  // Right
  selected = drawnOver(e, split, end);
  other = drawnOver(e, 0, split);
  EXPECT_GT(selected.highlight, selected.area / 2);
  EXPECT_EQ(other.highlight, 0);
  EXPECT_TRUE(other.underlined);
  EXPECT_EQ(e.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), end);

  commit(p.pad, first + second);  // Enter: the committed text carries no mark of the composition
  preedit(p.pad, QString(), 0);
  EXPECT_TRUE(p.pad.txtPad().Text() == u"今日はいい天気です");
  EXPECT_EQ(drawnOver(e, 0, end).highlight, 0);
  EXPECT_FALSE(drawnOver(e, 0, end).underlined);
}
