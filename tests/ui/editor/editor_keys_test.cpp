// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QApplication>
#include <QTest>

#include <set>

#include "ui/editor/pad_editor.h"
#include "ui/editor/scintilla_edit_buffer.h"
#include "ui/windowed_program.h"

namespace {
using C = QsciCommand;
// Plain integers, so that they can be combined with a key code into the single number that
// boundTo() takes.
constexpr int kShift = Qt::SHIFT;
constexpr int kCtrl = Qt::CTRL;

long send(PadEditor& e, unsigned int message) { return e.SendScintilla(message); }

// A shown editor with the focus and "ab" of its second line selected.
struct FocusedEditor {
  // Must stay declared before the buffer, which is constructed from it; members are initialised in
  // the order of declaration.
  PadEditor editor;
  ScintillaEditBuffer buffer{editor};
  const std::u16string text = u"first line\r\nabcd <B>x</B>\r\nthird\tline\r\nlast";

  FocusedEditor() {
    // Keys and mouse positions need an editor that is laid out, shown and focused, so this happens
    // once, before the first reset().
    editor.resize(400, 200);
    editor.show();
    QApplication::setActiveWindow(&editor);
    editor.setFocus();
    (void)QTest::qWaitForWindowActive(&editor);
  }
  // Puts back everything a key may have altered: the text, then the selection within it, then
  // insert mode, which the Insert key toggles. Offset 12 is the ten characters of "first line"
  // plus CR and LF, so a length of 2 selects "ab".
  void reset() {
    buffer.setText(text);
    buffer.setSelStart(12);
    buffer.setSelLength(2);
    editor.SendScintilla(QsciScintillaBase::SCI_SETOVERTYPE, 0L);
  }
};

// Accepts no modifier or Shift alone, so callers strip the keypad flag first. Tab counts only
// without Shift. Delete is absent on purpose: the bare editor must not act on it, since in a
// document the program handles that key itself.
bool isEditingKey(int key, Qt::KeyboardModifiers mods) {
  if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) return false;
  return key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Tab && !mods);
}
}  // namespace

TEST(EditorKeys, EveryBoundKeyMovesTheCaretOrTheSelectionOrIsAnEditingKey) {
  PadEditor editor;
  // Together with the editing set this is an allow list: a command that has a key but stands in
  // neither set fails the test.
  const std::set<int> movements = {C::LineDown,     C::LineDownExtend,    C::LineScrollDown, C::LineUp,
                                   C::LineUpExtend, C::LineScrollUp,      C::CharLeft,       C::CharLeftExtend,
                                   C::CharRight,    C::CharRightExtend,   C::WordLeft,       C::WordLeftExtend,
                                   C::WordRight,    C::WordRightExtend,   C::VCHome,         C::VCHomeExtend,
                                   C::LineEnd,      C::LineEndExtend,     C::DocumentStart,  C::DocumentStartExtend,
                                   C::DocumentEnd,  C::DocumentEndExtend, C::PageUp,         C::PageUpExtend,
                                   C::PageDown,     C::PageDownExtend};
  const std::set<int> editing = {C::DeleteBack, C::Tab, C::Newline, C::EditToggleOvertype};
  for (QsciCommand* command : editor.standardCommands()->commands()) {
    // A command without a main or alternate key cannot be reached from the keyboard, so it may be
    // anything.
    if (!command->key() && !command->alternateKey()) continue;
    EXPECT_TRUE(movements.count(command->command()) || editing.count(command->command()))
        << command->description().toStdString();
  }

  // And every key a user moves or types with is still there.
  const std::pair<int, C::Command> needed[] = {
      {Qt::Key_Left, C::CharLeft},
      {Qt::Key_Right | kShift, C::CharRightExtend},
      {Qt::Key_Left | kCtrl, C::WordLeft},
      {Qt::Key_Right | kCtrl | kShift, C::WordRightExtend},
      {Qt::Key_Up, C::LineUp},
      {Qt::Key_Down | kShift, C::LineDownExtend},
      {Qt::Key_Home, C::VCHome},
      {Qt::Key_End | kShift, C::LineEndExtend},
      {Qt::Key_Home | kCtrl, C::DocumentStart},
      {Qt::Key_End | kCtrl | kShift, C::DocumentEndExtend},
      {Qt::Key_PageDown, C::PageDown},
      {Qt::Key_PageUp | kShift, C::PageUpExtend},
      {Qt::Key_Backspace, C::DeleteBack},
      {Qt::Key_Tab, C::Tab},
      {Qt::Key_Return, C::Newline},
      {Qt::Key_Insert, C::EditToggleOvertype},
  };
  // The reverse check, as the loop above would also pass with every key unbound. A key bound to
  // nothing gives null, hence the assertion before the command is read.
  for (const auto& [key, command] : needed) {
    QsciCommand* bound = editor.standardCommands()->boundTo(key);
    ASSERT_NE(bound, nullptr) << key;
    EXPECT_EQ(bound->command(), command) << key;
  }
}

// Every key and chord pressed in the editor itself: only typing, Backspace, Enter and Tab change the text,
// and no key makes a block or a second selection.
TEST(EditorKeys, NoOtherKeyOrChordChangesTheText) {
  FocusedEditor f;
  std::vector<int> keys = {Qt::Key_Left,      Qt::Key_Right,       Qt::Key_Up,           Qt::Key_Down,
                           Qt::Key_Home,      Qt::Key_End,         Qt::Key_PageUp,       Qt::Key_PageDown,
                           Qt::Key_Insert,    Qt::Key_Delete,      Qt::Key_Backspace,    Qt::Key_Tab,
                           Qt::Key_Backtab,   Qt::Key_Return,      Qt::Key_Enter,        Qt::Key_Escape,
                           Qt::Key_Space,     Qt::Key_BracketLeft, Qt::Key_BracketRight, Qt::Key_Slash,
                           Qt::Key_Backslash, Qt::Key_Minus,       Qt::Key_Plus,         Qt::Key_Equal,
                           Qt::Key_Comma,     Qt::Key_Period,      Qt::Key_Semicolon,    Qt::Key_Apostrophe};
  // Qt numbers the letters, the digits and the function keys consecutively, so plain loops cover
  // them.
  for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k) keys.push_back(k);
  for (int k = Qt::Key_0; k <= Qt::Key_9; ++k) keys.push_back(k);
  for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k) keys.push_back(k);
  const Qt::KeyboardModifiers chords[] = {Qt::NoModifier,
                                          Qt::ShiftModifier,
                                          Qt::ControlModifier,
                                          Qt::ControlModifier | Qt::ShiftModifier,
                                          Qt::AltModifier,
                                          Qt::AltModifier | Qt::ShiftModifier,
                                          Qt::MetaModifier,
                                          Qt::KeypadModifier,
                                          Qt::ControlModifier | Qt::KeypadModifier};
  // 76 keys times 9 chords make 684 presses. Each starts from the same text and selection, so one
  // key's effect cannot hide or cause another's failure.
  for (const int key : keys) {
    for (const Qt::KeyboardModifiers mods : chords) {
      f.reset();
      QTest::keyClick(&f.editor, static_cast<Qt::Key>(key), mods);
      // Keys that stand for no character give 0 and so an empty string; others, such as Backspace,
      // give a control character, which isPrint() rules out below.
      const QString typed = QTest::keyToAscii(static_cast<Qt::Key>(key))
                                ? QString(QChar(QTest::keyToAscii(static_cast<Qt::Key>(key))))
                                : QString();
      // Typing means a printable character with nothing but Shift or the keypad flag held. A and
      // Shift+A are typing and may change the text; Ctrl+A and Alt+A are not, so the text must
      // stay as it was.
      const bool typing = (mods & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier && !typed.isEmpty() &&
                          typed[0].isPrint();
      const std::string trace = QKeySequence(QKeyCombination(mods & ~Qt::KeypadModifier, static_cast<Qt::Key>(key)))
                                    .toString()
                                    .toStdString() +
                                (mods & Qt::KeypadModifier ? " (keypad)" : "");
      // Typing and editing keys are merely excused from this check, not required to change
      // anything. Without stripping the keypad flag, Enter on the keypad would be treated as a
      // forbidden change.
      if (!typing && !isEditingKey(key, mods & ~Qt::KeypadModifier)) {
        EXPECT_TRUE(f.buffer.Text() == f.text) << trace;
      }
      // These three hold for every press, typing included.
      EXPECT_EQ(send(f.editor, QsciScintillaBase::SCI_SELECTIONISRECTANGLE), 0) << trace;
      EXPECT_EQ(send(f.editor, QsciScintillaBase::SCI_GETSELECTIONS), 1) << trace;
      // Ctrl with plus or minus on the keypad is Scintilla's usual zoom chord, and it must have no
      // effect here.
      EXPECT_EQ(send(f.editor, QsciScintillaBase::SCI_GETZOOM), 0) << trace;
    }
  }
}

// A block selection's SelText would be the whole run of text between its corners.
TEST(EditorKeys, DraggingWithAModifierSelectsOrdinaryText) {
  FocusedEditor f;
  // In a scroll area the mouse events belong to the viewport, not to the outer widget.
  QWidget* view = f.editor.viewport();
  // Turns a text position into a point in the view. The 3 pixels move it down from the top edge
  // into the line itself.
  const auto at = [&](long position) {
    return QPoint(
        static_cast<int>(f.editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position)),
        static_cast<int>(f.editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position)) + 3);
  };
  for (const Qt::KeyboardModifiers mods :
       {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
        Qt::ControlModifier | Qt::AltModifier, Qt::KeyboardModifiers(Qt::MetaModifier)}) {
    SCOPED_TRACE(static_cast<int>(mods));
    f.reset();
    // The drag runs from behind "fi" on the first line to behind "t" on the third, which begins at
    // 27, so it crosses two line breaks. The text is plain ASCII, so Scintilla's byte positions
    // equal offsets in the string, and an ordinary selection holds 28 - 2 = 26 units.
    QTest::mousePress(view, Qt::LeftButton, mods, at(2));
    QTest::mouseMove(view, at(28));
    QTest::mouseRelease(view, Qt::LeftButton, mods, at(28));
    EXPECT_EQ(send(f.editor, QsciScintillaBase::SCI_SELECTIONISRECTANGLE), 0);
    EXPECT_EQ(send(f.editor, QsciScintillaBase::SCI_GETSELECTIONS), 1);
    EXPECT_TRUE(f.buffer.SelText() == f.text.substr(2, 26));
  }
}

// The keys that edited the text behind the program's back, pressed in a document window: the text, the
// undo snapshot and the document's changed flag stay as they were.
TEST(EditorKeys, TheWidgetsOwnEditingKeysDoNothingInADocument) {
  WindowedProgram p;
  const std::u16string text = u"line one\r\nline two\r\nline three";
  frmPad& pad = p.openPad(text);
  // A record that no key could produce from this text, so any snapshot taken along the way would
  // replace it visibly.
  p.undo() = UndoRecord{u"snapshot", 2};
  QApplication::setActiveWindow(&p.mainWindow);
  (void)QTest::qWaitForWindowActive(&p.mainWindow);
  pad.editor().setFocus();
  // Several of these are Scintilla's standard editing chords, such as Ctrl+D to duplicate, Ctrl+T
  // to swap lines and Ctrl+L to cut a line.
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_U, Qt::ControlModifier},
      {Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_D, Qt::ControlModifier},
      {Qt::Key_T, Qt::ControlModifier},
      {Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_L, Qt::ControlModifier},
      {Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_Y, Qt::ControlModifier},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_Delete, Qt::ControlModifier},
      {Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_Delete, Qt::ShiftModifier},
      {Qt::Key_Backspace, Qt::ControlModifier},
      {Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_Backspace, Qt::AltModifier},
      {Qt::Key_Insert, Qt::ShiftModifier},
      {Qt::Key_Tab, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier},
  };
  for (const auto& [key, mods] : keys) {
    const std::string trace = QKeySequence(QKeyCombination(mods, key)).toString().toStdString();
    // Selected anew for each key, since an earlier one may have moved the caret. The first line
    // takes 10 units with its break, so 12 and 3 select "ne " within the second line, with a line
    // before and after it for line commands to act on.
    pad.txtPad().setSelStart(12);
    pad.txtPad().setSelLength(3);
    QTest::keyClick(&pad.editor(), key, mods);
    EXPECT_TRUE(pad.txtPad().Text() == text) << trace;
    // The caret may move, so the selection is not compared with the original one. It only has to
    // be a continuous run of the text, which a block over several lines would not be.
    EXPECT_TRUE(pad.txtPad().SelText() == text.substr(pad.txtPad().SelStart(), pad.txtPad().SelLength())) << trace;
    EXPECT_LE(pad.txtPad().SelLength(), 3) << trace;  // Alt+Shift+Right makes no block of the lines
    EXPECT_EQ(p.undo().text, u"snapshot") << trace;
    EXPECT_FALSE(p.app.documents.isChanged(pad)) << trace;
  }
}
