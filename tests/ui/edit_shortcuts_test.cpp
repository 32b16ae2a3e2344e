// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QTest>

#include "commands/commands.h"
#include "core/utf.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_text.h"
#include "support/fake_services.h"
#include "ui/dialogs/frm_fnd.h"
#include "ui/editor/pad_editor.h"
#include "ui/frm_mdi.h"
#include "ui/frm_pad.h"
#include "ui/windowed_program.h"

namespace {
// The real main window and the system clipboard, fakes for the other services.
struct Program : BasicWindowedProgram<FakeSettingsStore, QtClipboard> {
  // A document as the new command makes one, with the keyboard focus in its text box.
  frmPad& openPad(const std::u16string& text, int32_t caret, int32_t length = 0) {
    // Qualified, since this overload hides the one in the base. The start is set before the
    // length, which is counted from it.
    frmPad& pad = BasicWindowedProgram::openPad(text);
    pad.txtPad().setSelStart(caret);
    pad.txtPad().setSelLength(length);
    // A recognisable record in place of whatever opening left, so a test can tell whether a
    // command took a snapshot.
    undo() = UndoRecord{u"the last snapshot", 4};
    // The window has to be active before the text box can hold the keyboard focus, and the
    // shortcuts depend on that focus.
    mainWindow.activateWindow();
    QApplication::setActiveWindow(&mainWindow);
    (void)QTest::qWaitForWindowActive(&mainWindow);
    pad.editor().setFocus();
    QApplication::processEvents();
    return pad;
  }
};

// Ctrl is the default, so type(pad, Qt::Key_C) means Ctrl+C; plain keys must pass Qt::NoModifier.
// Pending events are processed so that the effects are in place when the caller checks them.
void type(frmPad& pad, Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
  QTest::keyClick(&pad.editor(), key, mods);
  QApplication::processEvents();
}

// Reads the system clipboard through Qt and not through the program's own service, so both ends
// are checked independently.
std::u16string clipboardText() { return toU16(QGuiApplication::clipboard()->text()); }
}  // namespace

TEST(EditShortcuts, CutCopyAndPasteGoThroughTheProgramAndTheClipboard) {
  Program p;
  frmPad& pad = p.openPad(u"abcd", 1, 2);
  ASSERT_EQ(QApplication::focusWidget(), &pad.editor());

  type(pad, Qt::Key_C);
  EXPECT_EQ(clipboardText(), u"bc");
  EXPECT_EQ(p.undo().text, u"the last snapshot");  // copy takes no snapshot

  // Copying left "bc" selected, so the cut takes it and leaves "ad" with the caret at 1. The
  // snapshot holds the whole text from before the cut.
  type(pad, Qt::Key_X);
  EXPECT_EQ(pad.txtPad().Text(), u"ad");
  EXPECT_EQ(pad.txtPad().SelStart(), 1);
  EXPECT_EQ(p.undo().text, u"abcd");
  EXPECT_TRUE(p.app.documents.record(1)->changed());

  QGuiApplication::clipboard()->setText(QStringLiteral("本文\r\n"));
  type(pad, Qt::Key_V);
  EXPECT_EQ(pad.txtPad().Text(), u"a本文\r\nd");
  // The pasted text is four units long, two characters plus CR and LF, so the caret moves from 1
  // to 5.
  EXPECT_EQ(pad.txtPad().SelStart(), 5);
  EXPECT_EQ(p.undo().text, u"ad");

  // Nothing selected: copy empties the clipboard's text; an empty clipboard pastes nothing.
  type(pad, Qt::Key_C);
  EXPECT_EQ(clipboardText(), u"");
  QGuiApplication::clipboard()->clear();
  // A cleared clipboard reads as no text at all, unlike the empty string that the copy above left
  // behind.
  EXPECT_EQ(p.clipboard.text(), std::nullopt);
  // Selects the leading "a". Pasting nothing still replaces the selection, so that letter goes.
  pad.txtPad().setSelStart(0);
  pad.txtPad().setSelLength(1);
  type(pad, Qt::Key_V);
  EXPECT_EQ(pad.txtPad().Text(), u"本文\r\nd");
}

TEST(EditShortcuts, DeleteUndoAndSelectAllAreTheProgramsOwn) {
  Program p;
  frmPad& pad = p.openPad(u"ab\r\ncd", 2);
  // The caret stands before CR LF, and one Del takes the pair as a whole; removing a single unit
  // would leave half a line break.
  type(pad, Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(pad.txtPad().Text(), u"abcd");
  EXPECT_EQ(p.undo().text, u"ab\r\ncd");
  EXPECT_EQ(p.undo().caret, 2);

  // At the end nothing goes, yet the snapshot is taken: the editor's own Del would take none.
  pad.txtPad().setSelStart(4);
  type(pad, Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(pad.txtPad().Text(), u"abcd");
  EXPECT_EQ(p.undo().text, u"abcd");
  EXPECT_EQ(p.undo().caret, 4);

  // Undo puts back the program's record, twice alike, and leaves the focus in the text box.
  p.undo() = UndoRecord{u"xy\r\nz", 3};
  for (int round = 0; round < 2; ++round) {
    type(pad, Qt::Key_Z);
    EXPECT_EQ(pad.txtPad().Text(), u"xy\r\nz");
    // Position 3 lies between CR and LF, and the caret must come back exactly there, without being
    // moved to a line boundary.
    EXPECT_EQ(pad.txtPad().SelStart(), 3);
    EXPECT_EQ(QApplication::focusWidget(), &pad.editor());
  }

  type(pad, Qt::Key_A);
  EXPECT_EQ(pad.txtPad().SelStart(), 0);
  // Five units: x, y, CR, LF and z.
  EXPECT_EQ(pad.txtPad().SelLength(), 5);
  EXPECT_EQ(p.undo().text, u"xy\r\nz");
}

TEST(EditShortcuts, EachDocumentUndoesItsOwnSnapshot) {
  Program p;
  frmPad& one = p.openPad(u"one", 3);
  frmPad& two = p.openPad(u"two", 1);
  // undo() reaches the record of the active document, here the second one.
  p.undo() = UndoRecord{u"two", 0};  // as the new command leaves a document
  p.mainWindow.focusPad(one);
  QApplication::processEvents();
  type(one, Qt::Key_Return, Qt::NoModifier);  // the snapshot of document 1
  ASSERT_EQ(one.txtPad().Text(), u"one\r\n");

  p.mainWindow.focusPad(two);
  QApplication::processEvents();
  // The most recent snapshot belongs to document 1. Undoing here must use the record of document 2
  // and leave the new line in document 1 alone.
  type(two, Qt::Key_Z);
  EXPECT_EQ(two.txtPad().Text(), u"two");
  EXPECT_EQ(one.txtPad().Text(), u"one\r\n");

  p.mainWindow.focusPad(one);
  QApplication::processEvents();
  // Undoing in document 2 has not used up this snapshot: the text goes back to "one" with the
  // caret at 3, where Enter was pressed.
  type(one, Qt::Key_Z);
  EXPECT_EQ(one.txtPad().Text(), u"one");
  EXPECT_EQ(one.txtPad().SelStart(), 3);
  EXPECT_EQ(two.txtPad().Text(), u"two");
}

TEST(EditShortcuts, CtrlFOpensTheFindDialogWithTheSelection) {
  Program p;
  // Start 2 and length 3 select "<B>".
  frmPad& pad = p.openPad(u"x <B> y", 2, 3);
  type(pad, Qt::Key_F);
  frmFnd* dialog = p.mainWindow.findChild<frmFnd*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->txtStrFnd->text(), QStringLiteral("<B>"));
  EXPECT_EQ(dialog->txtStrCnv->text(), QStringLiteral("<B>"));
  // The search state is filled as soon as the dialog opens, before any search is started.
  EXPECT_EQ(p.features.find.text, u"<B>");
  EXPECT_TRUE(p.features.find.textChanged);
  EXPECT_EQ(pad.txtPad().Text(), u"x <B> y");
  dialog->close();
  // Carries out a deletion deferred by the close now, while the program still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(EditShortcuts, DeleteTakesACharacterOutsideTheBmpWhole) {
  Program p;
  // U+1F600 takes two UTF-16 units, so deleting just one would leave a lone surrogate between "a"
  // and "b".
  frmPad& pad = p.openPad(u"a\U0001F600b", 1);
  type(pad, Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(pad.txtPad().Text(), u"ab");
  EXPECT_EQ(pad.txtPad().SelStart(), 1);
}
