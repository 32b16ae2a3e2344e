// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QRegularExpression>
#include <utility>

#include "commands/startup.h"
#include "desktop_session.h"
#include "ui/editor/pad_editor.h"
#include "ui/windowed_program.h"

namespace {

// The outer rectangle of a framed window as the X server and the window manager see it.
QRect outerOnScreen(WId window) {
  const QString id = QString::number(window);
  const QString info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
  const QString extents =
      runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
  // Picks the number behind "label:" in the xwininfo output. A label that is absent gives an empty
  // capture and so 0.
  auto number = [&info](const char* label) {
    const QRegularExpression line(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
    return line.match(info).captured(1).toInt();
  };
  const QRegularExpression four(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
  const QRegularExpressionMatch m = four.match(extents);
  // Without frame extents there is no outer rectangle yet; the null one returned here reads as
  // empty, which waitForFrame takes as "not ready".
  if (!m.hasMatch()) return {};
  // The property lists its values as left, right, top, bottom, not clockwise.
  const int left = m.captured(1).toInt(), right = m.captured(2).toInt();
  const int top = m.captured(3).toInt(), bottom = m.captured(4).toInt();
  // xwininfo reports the area inside the frame. With extents 1, 1, 20, 5 and an inner area of
  // 718x475 at (281, 282), the result is 720x500 at (280, 262).
  return {number("Absolute upper-left X") - left, number("Absolute upper-left Y") - top, number("Width") + left + right,
          number("Height") + top + bottom};
}

// Waits until the window manager has framed the window and Qt has taken in its frame.
void waitForFrame(QWidget& window) {
  waitUntil([&window] { return window.frameGeometry() != window.geometry(); });
  // The window manager may still move it into place: it stands once two readings agree.
  QRect last;
  waitUntil([&] {
    const QRect now = outerOnScreen(window.winId());
    // exchange stores the new reading and yields the one before it. The first reading can never
    // pass: last starts out empty, and an empty rectangle is refused even when it repeats.
    return std::exchange(last, now) == now && !now.isEmpty();
  });
}

}  // namespace

TEST(DesktopWindows, MainWindowOuterSizeAndTheTwoArrangementsOfThreeDocuments) {
  SKIP_WITHOUT_DESKTOP();
  WindowedProgram p;
  frmMDI_Load(p.app, {u""});
  waitForFrame(p.mainWindow);

  const QRect outer = outerOnScreen(p.mainWindow.winId());
  EXPECT_EQ(outer.size(), QSize(720, 500));
  EXPECT_EQ(outer.topLeft(), QPoint((1280 - 720) / 2, (1024 - 500) / 2));  // centred, frame included

  // Key presses reach the main window only once it is active, so the test waits for the window
  // manager and then for Qt to agree.
  runTool(QStringLiteral("xdotool"),
          {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(p.mainWindow.winId())});
  waitUntil([&] { return p.mainWindow.isActiveWindow(); });
  for (int i = 0; i < 3; ++i) pressKeys(QStringLiteral("ctrl+n"));
  ASSERT_EQ(p.mainWindow.pads().size(), 3);
  const QSize client = p.mainWindow.size();

  pressKeys(QStringLiteral("alt+w c"));  // ｳｨﾝﾄﾞｳ(&W) → 重ねて表示(&C)
  for (frmPad* pad : p.mainWindow.pads()) {
    SCOPED_TRACE(pad->windowTitle().toStdString());
    EXPECT_GE(pad->editor().width(), client.width() / 2);
    EXPECT_GE(pad->editor().height(), client.height() / 2);
  }

  pressKeys(QStringLiteral("alt+w t"));  // 並べて表示(&T)
  const QSize area = p.mainWindow.mdiArea()->viewport()->size();
  std::vector<QRect> columns;
  for (frmPad* pad : p.mainWindow.pads()) columns.push_back(pad->geometry());
  // The order of pads() need not be the order on screen, and the walk below goes from left to
  // right.
  std::sort(columns.begin(), columns.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
  // Holds where the next column must begin. Starting at 0 and ending at the area's width, it shows
  // that the columns leave no gap and do not overlap.
  int left = 0;
  for (const QRect& c : columns) {
    EXPECT_EQ(c.left(), left);
    EXPECT_EQ(c.top(), 0);
    EXPECT_EQ(c.height(), area.height());
    // The width need not divide by three: 718 could be split into 239, 239 and 240, so one pixel
    // of difference is allowed.
    EXPECT_LE(std::abs(c.width() - area.width() / 3), 1);
    // QRect::right() is the last pixel inside: a column at 0 that is 239 wide ends at 238, and the
    // next begins at 239.
    left = c.right() + 1;
  }
  EXPECT_EQ(left, area.width());
}
