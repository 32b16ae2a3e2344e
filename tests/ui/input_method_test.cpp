/*
 * Feeds the editor of a real document window the events an input method sends and checks the text,
 * the caret, the number of change notices and the changed mark. A composition is a run of preedit
 * events, each replacing the one before, ended by a commit. While it runs the editor shows the
 * preedit, but the document must not count as changed. The fixture wraps the text box's Change
 * callback to count notices, so a test can tell one commit from two. Other tests change the text
 * from the program in mid-composition or ask where the caret is reported.
 */
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QTextCharFormat>

#include "ui/windowed_program.h"

namespace {
using Attribute = QInputMethodEvent::Attribute;

// sendEvent delivers at once; the event loop then runs so that work queued by the editor is done
// before the test looks.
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
  // The format covers the whole preedit. The caret is counted within the preedit, not the
  // document, and its length of 1 keeps it visible, as Qt hides it for 0.
  const QList<Attribute> attributes = {
      Attribute(QInputMethodEvent::TextFormat, 0, static_cast<int>(text.size()), format),
      Attribute(QInputMethodEvent::Cursor, caret, 1, QVariant())};
  QInputMethodEvent e(text, attributes);
  send(pad, e);
}

// The event has an empty preedit, so it also ends the composition. With an empty text it only
// drops what was being composed.
void commit(frmPad& pad, const QString& text) {
  QInputMethodEvent e;
  e.setCommitString(text);
  send(pad, e);
}

// nihongo as Mozc shows it while it is typed.
const std::pair<const char16_t*, int> kTypedNihongo[] = {
    {u"ｎ", 1}, {u"に", 1}, {u"にｈ", 2}, {u"にほ", 2}, {u"にほｎ", 3}, {u"にほんｇ", 4}, {u"にほんご", 4}};

// A document with the caret at its end, a known undo record and a count of change notices, ready
// to be composed into.
struct ComposingProgram : WindowedProgram {
  frmPad& pad;
  int changes = 0;

  explicit ComposingProgram(const std::u16string& text) : pad(openPad(text)) {
    pad.txtPad().setSelStart(static_cast<int32_t>(text.size()));
    // A text no test types, so that finding it after Ctrl+Z proves the undo came from this record.
    undo() = UndoRecord{u"the snapshot", 3};
    // The callback already there is kept and still called, since the program's own handling of a
    // change hangs on it. It is wrapped only after the document is open, so opening does not
    // count.
    std::function<void()> marks = pad.txtPad().Change;
    pad.txtPad().Change = [this, marks] {
      ++changes;
      marks();
    };
    // Qt gives keyboard focus only within the active window, so activation comes before setFocus.
    QApplication::setActiveWindow(&mainWindow);
    (void)QTest::qWaitForWindowActive(&mainWindow);
    pad.editor().setFocus();
  }
  // Stages run up to 7, the length of the table. Four leave にほ on show with the caret at 2.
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
  // With nothing left to undo in Scintilla, Ctrl+Z has to bring back the program's own record.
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
  // Three characters and CR LF make 5, the caret's place before the composition.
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
  // One notice for the committed にほ and one for the tags; the late empty preedit adds none.
  EXPECT_EQ(p.changes, 2);
}

// fcitx commits the preedit when it is reset, as a toolbar button pressed during a composition does.
TEST(InputMethod, AnInputMethodThatCommitsOnResetCommitsTheCompositionOnce) {
  ComposingProgram p(u"x");
  p.typeNihongo(4);
  // The reset itself sends a commit while the program is committing the same text, yet にほ must go
  // in once.
  p.pad.editor().resetInputMethod = [&p] { commit(p.pad, QStringLiteral("にほ")); };
  p.pad.txtPad().setSelText(u"<B></B>");
  EXPECT_TRUE(p.pad.txtPad().Text() == u"xにほ<B></B>");
  // 1 for x, 2 for にほ and 7 for the tags make 10, the end of the inserted text.
  EXPECT_EQ(p.pad.txtPad().SelStart(), 10);
  EXPECT_EQ(p.changes, 2);
}

TEST(InputMethod, TheCandidateWindowFollowsTheCaret) {
  ComposingProgram p(u"一行目\r\n二行目\r\n三行目");
  PadEditor& e = p.pad.editor();
  const auto caretRect = [&] { return e.inputMethodQuery(Qt::ImCursorRectangle).toRect(); };
  // Takes a Scintilla position, not an offset into the text. Scintilla answers in viewport
  // coordinates, so the point is mapped to the editor, which the input method query uses.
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
  // y grows downwards, so a rectangle left behind on the first line would fail here.
  EXPECT_GT(caretRect().y(), firstLine);
  EXPECT_GT(caretRect().height(), 0);
}
