// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QClipboard>

#include "desktop_session.h"
#include "ui/editor/pad_editor.h"
#include "ui/windowed_program.h"

namespace {
// The X mouse, as a user moves it: a list of xdotool commands run as one.
void mouse(const QStringList& commands) { runTool(QStringLiteral("xdotool"), commands); }

// The screen point of the character at position in the document's text box.
QPoint screenPoint(PadEditor& e, long position) {
  const QPoint at(static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position)) + 1,
                  static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position)) + 5);
  return e.viewport()->mapToGlobal(at);
}

QStringList moveTo(const QPoint& p) {
  return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()), QString::number(p.y())};
}

struct MouseProgram : WindowedProgram {
  frmPad& pad;
  explicit MouseProgram(const std::u16string& text) : pad(openPad(text)) {
    for (int i = 0; i < 300 && !mainWindow.isActiveWindow(); ++i) QTest::qWait(10);
  }
};
}  // namespace

// The middle button pastes the X selection where it is clicked, as in every X editor, and the program's
// undo takes it back.
TEST(DesktopMouse, MiddleClickPastesTheSelectionThroughTheUndoSnapshot) {
  SKIP_WITHOUT_DESKTOP();
  MouseProgram p(u"abc def");
  QGuiApplication::clipboard()->setText(QStringLiteral("選択"), QClipboard::Selection);
  ASSERT_TRUE(waitUntil([] { return QGuiApplication::clipboard()->ownsSelection(); }));
  mouse(moveTo(screenPoint(p.pad.editor(), 4)) << QStringLiteral("click") << QStringLiteral("2"));
  EXPECT_TRUE(waitUntil([&] { return p.pad.txtPad().Text() == u"abc 選択def"; }));
  EXPECT_TRUE(p.app.documents.isChanged(p.pad));
  p.commands.prcEdt(EditCommand::Undo);
  EXPECT_TRUE(p.pad.txtPad().Text() == u"abc def");
}

// Selected text dragged elsewhere in the box moves there; the program's undo puts it back.
TEST(DesktopMouse, DraggingSelectedTextMovesItThroughTheUndoSnapshot) {
  SKIP_WITHOUT_DESKTOP();
  MouseProgram p(u"abc def ghi");
  p.pad.txtPad().setSelStart(0);
  p.pad.txtPad().setSelLength(3);
  PadEditor& e = p.pad.editor();
  const QPoint from = screenPoint(e, 1);
  const QPoint to = screenPoint(e, 11);
  QStringList drag = moveTo(from) << QStringLiteral("mousedown") << QStringLiteral("1");
  for (int step = 1; step <= 5; ++step)
    drag << moveTo(from + (to - from) * step / 5) << QStringLiteral("sleep") << QStringLiteral("0.1");
  drag << QStringLiteral("mouseup") << QStringLiteral("1");
  mouse(drag);
  EXPECT_TRUE(waitUntil([&] { return p.pad.txtPad().Text() == u" def ghiabc"; }));
  p.commands.prcEdt(EditCommand::Undo);
  EXPECT_TRUE(p.pad.txtPad().Text() == u"abc def ghi");
  EXPECT_EQ(p.pad.txtPad().SelStart(), 0);
}
