// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <Qsci/qscilexerhtml.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QTest>

#include <cstdlib>
#include <vector>

#include "ui/editor/pad_editor.h"
#include "ui/editor/scintilla_edit_buffer.h"

namespace {
// The position counts UTF-8 bytes, not UTF-16 units, and the style read is the one Scintilla has
// already stored for that byte, so the text must have been coloured first.
int styleAt(PadEditor& e, long bytePosition) {
  return static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(bytePosition)));
}
// The widget hands Qt's font weight to Scintilla as a negative number.
long weightOf(PadEditor& e, int style) {
  return std::abs(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETWEIGHT, static_cast<unsigned long>(style)));
}
}  // namespace

TEST(PadEditor, ColoursTagsCommentsAndEntitiesWithoutTouchingTheText) {
  PadEditor editor;
  ScintillaEditBuffer buffer(editor);
  const std::u16string text = u"本文<B CLASS=\"x\">太字</B> &amp; <!-- 注 -->";
  buffer.setText(text);
  // Scintilla styles text lazily, as it is needed for display, and this editor is never shown.
  // Colouring from 0 to the end (-1) at once gives every byte read below its style.
  editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);

  const int plain = styleAt(editor, 0);
  const int tag = styleAt(editor, 7);         // "B" after the six bytes of 本文
  const int attribute = styleAt(editor, 10);  // CLASS
  const int value = styleAt(editor, 16);      // "x"
  // 太字 takes bytes 19 to 24, </B> 25 to 28 and a space 29, so & stands at 30 and this is the "a"
  // within the entity. <!-- begins at 36, which puts 38 on its first dash.
  const int entity = styleAt(editor, 31);     // &amp;
  const int comment = styleAt(editor, 38);    // <!--
  EXPECT_EQ(plain, QsciLexerHTML::Default);
  EXPECT_EQ(tag, QsciLexerHTML::Tag);
  EXPECT_EQ(attribute, QsciLexerHTML::Attribute);
  EXPECT_EQ(value, QsciLexerHTML::HTMLDoubleQuotedString);
  EXPECT_EQ(entity, QsciLexerHTML::Entity);
  EXPECT_EQ(comment, QsciLexerHTML::HTMLComment);
  // Colouring may set styles only; the characters read back must be the ones put in.
  EXPECT_TRUE(buffer.Text() == text);
}

TEST(PadEditor, EditorFontReachesEveryStyleAndItsColourTheText) {
  PadEditor editor;
  EditorFont font;
  font.size = 14.5f;
  font.bold = true;
  font.italic = true;
  // Blue, as 0xRRGGBB. Red and blue differ, so a missing swap of the bytes would show below.
  font.color = 0x0000FF;
  editor.applyFont(font, true);
  for (int style : {QsciLexerHTML::Default, QsciLexerHTML::Tag, QsciLexerHTML::HTMLComment, QsciLexerHTML::Entity}) {
    SCOPED_TRACE(style);
    EXPECT_GE(weightOf(editor, style), 700);
    EXPECT_TRUE(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, static_cast<unsigned long>(style)));
    // The size is in hundredths of a point: 14.5 gives 1450.
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, static_cast<unsigned long>(style)),
              1450);
  }
  // Scintilla keeps colours as 0xBBGGRR.
  EXPECT_EQ(
      editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, static_cast<unsigned long>(QsciLexerHTML::Default)),
      0xFF0000);

  // The font still says bold, so a weight under 700 shows both that the flag leaves bold out and
  // that the weight set by the first call does not linger.
  editor.applyFont(font, false);  // a new window: name and size only
  EXPECT_LT(weightOf(editor, QsciLexerHTML::Tag), 700);
}

TEST(PadEditor, SelectionStaysVisibleWhileAnotherWindowHasTheFocus) {
  QWidget other;
  PadEditor editor;
  ScintillaEditBuffer buffer(editor);
  editor.resize(300, 100);
  editor.show();
  other.show();
  buffer.setText(u"選択された文字列 selected text");
  buffer.setSelStart(0);
  // Eight units cover exactly the Japanese words, from 選 to 列.
  buffer.setSelLength(8);
  other.activateWindow();
  other.setFocus();
  QApplication::processEvents();
  // With the focus still here the pixels would prove nothing, so the test stops.
  ASSERT_FALSE(editor.hasFocus());

  const QImage shot = editor.grab().toImage();
  const QColor selection(0x33, 0x66, 0xcc);
  int selected = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) selected += shot.pixelColor(x, y) == selection ? 1 : 0;
  }
  // Glyphs cover part of the background and only the exact colour counts, so this is a lower bound
  // rather than an area.
  EXPECT_GT(selected, 200);
}

// Change comes once per edit, after the text has changed, whichever way the user edits.
TEST(PadEditor, EveryKindOfUserEditRaisesChangeOnceWithTheNewText) {
  PadEditor editor;
  ScintillaEditBuffer buffer(editor);
  editor.resize(300, 100);
  editor.show();
  buffer.setText(u"ab");
  buffer.setSelStart(2);
  std::vector<std::u16string> seen;
  // Set after the first text, so that filling the box is not recorded. Reading the text inside the
  // callback would reveal a call made before the edit took effect.
  buffer.Change = [&] { seen.push_back(buffer.Text()); };

  QTest::keyClick(&editor, Qt::Key_C);
  QTest::keyClick(&editor, Qt::Key_Backspace);
  // Selects the "b" without changing the text, so five actions leave four entries.
  QTest::keyClick(&editor, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(&editor, Qt::Key_X);  // types over the selection: a deletion and an insertion
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("日本"));
  QApplication::sendEvent(&editor, &commit);
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"abc", u"ab", u"ax", u"ax日本"}));

  // A change from outside any event of the editor (an assistive tool) is reported once the loop runs.
  seen.clear();
  editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "z");
  QApplication::processEvents();
  EXPECT_EQ(seen, std::vector<std::u16string>{u"zax日本"});
}

// Assistive tools read the text box in UTF-16 offsets, the units Qt's accessibility uses.
TEST(PadEditor, AccessibleTextCountsUtf16UnitsAndFollowsTheCaret) {
  PadEditor editor;
  ScintillaEditBuffer buffer(editor);
  buffer.setText(u"日本\U0002000Babc\r\n次の行");
  buffer.setSelStart(5);
  buffer.setSelLength(2);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&editor);
  ASSERT_NE(a, nullptr);
  QAccessibleTextInterface* t = a->textInterface();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(a->role(), QAccessible::EditableText);
  EXPECT_EQ(t->characterCount(), 12);
  // The end is exclusive: both halves of the pair and the "a".
  EXPECT_EQ(t->text(2, 5), QStringLiteral("\U0002000Ba"));
  int start = -1, end = -1;
  t->selection(0, &start, &end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(5, 7));
  // 9 is the start of the second line. The move must also drop the selection of "bc", and the
  // buffer must report the same caret.
  t->setCursorPosition(9);
  EXPECT_EQ(t->cursorPosition(), 9);
  EXPECT_EQ(buffer.SelStart(), 9);
  EXPECT_EQ(t->selectionCount(), 0);
}
