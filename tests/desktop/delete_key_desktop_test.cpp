// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "desktop_session.h"
#include "support/delete_cases.h"
#include "ui/editor/pad_editor.h"
#include "ui/windowed_program.h"

// The Delete key pressed through the X server into a shown document window: the rule that holds on the
// in-memory buffer holds on the Scintilla buffer too.
TEST(DesktopEdit, TheDeleteKeyFollowsTheLineEndRuleInTheDocumentWindow) {
  SKIP_WITHOUT_DESKTOP();
  WindowedProgram p;
  frmPad& pad = p.openPad();
  runTool(QStringLiteral("xdotool"),
          {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(p.mainWindow.winId())});
  for (int i = 0; i < 300 && !p.mainWindow.isActiveWindow(); ++i) QTest::qWait(10);
  ASSERT_TRUE(p.mainWindow.isActiveWindow());
  EditBuffer& b = pad.txtPad();
  Document& record = *p.app.documents.recordOf(b);
  for (const DeleteCase& c : deleteCases()) {
    SCOPED_TRACE(c.name);
    b.setText(c.text);
    b.setSelStart(c.caret);
    b.setSelLength(c.length);
    p.app.documents.clearChanged(pad);
    record.undo = UndoRecord{u"before", 1};
    pad.editor().setFocus();
    for (int i = 0; i < 300 && QApplication::focusWidget() != &pad.editor(); ++i) QTest::qWait(10);
    ASSERT_EQ(QApplication::focusWidget(), &pad.editor());
    pressKeys(QStringLiteral("Delete"));
    EXPECT_EQ(b.Text(), c.after);
    EXPECT_EQ(b.SelStart(), c.caretAfter);
    EXPECT_EQ(b.SelLength(), 0);
    EXPECT_EQ(record.undo.text, c.text);  // the snapshot is taken even when nothing goes
    EXPECT_EQ(record.undo.caret, c.caret);
    EXPECT_EQ(record.changed(), c.after != c.text);
  }
}
