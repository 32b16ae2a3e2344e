// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>

#include "ui/windowed_program.h"

// Text dropped into a document goes in where it is dropped, through the program's snapshot like a paste.
TEST(MouseEdit, ADropTakesTheUndoSnapshotAndMarksTheDocument) {
  WindowedProgram p;
  frmPad& pad = p.openPad(u"abc def");
  // The caret is put away from the drop position 4, so that the last check can tell a caret
  // restored by the undo from one left at the drop.
  pad.txtPad().setSelStart(1);
  PadEditor& e = pad.editor();
  // Position 4 lies just before the "d" of "abc def". The few pixels added move the point off the
  // edge of the character and into its line.
  const QPoint at(static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 4L)) + 1,
                  static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, 4L)) + 3);
  QMimeData data;
  data.setText(QStringLiteral("落とした"));
  // Enter, move and drop are sent in the order of a real drag, and to the viewport, which is where
  // a scroll area takes its drag events.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(e.viewport(), &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(e.viewport(), &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(e.viewport(), &drop);

  EXPECT_TRUE(pad.txtPad().Text() ==
              u"abc 落とした"
              u"def");
  EXPECT_TRUE(p.app.documents.isChanged(pad));
  p.commands.prcEdt(EditCommand::Undo);  // undo
  EXPECT_TRUE(pad.txtPad().Text() == u"abc def");
  EXPECT_EQ(pad.txtPad().SelStart(), 1);
}
