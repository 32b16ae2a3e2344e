// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPointer>
#include <QRegularExpression>
#include <functional>

#include "desktop_session.h"
#include "ui/windowed_program.h"

namespace {

// The client windows the window manager keeps, from the bottom of its stack to the top.
QList<WId> stackingOrder() {
  const QString out =
      runTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  QList<WId> ids;
  static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
  for (auto m = hex.globalMatch(out); m.hasNext();) ids << m.next().captured().toULongLong(nullptr, 16);
  return ids;
}

WId transientFor(const QWidget& w) {
  const QString out = runTool(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), QString::number(w.winId()), QStringLiteral("WM_TRANSIENT_FOR")});
  static const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
  const auto m = id.match(out);
  return m.hasMatch() ? m.captured(1).toULongLong(nullptr, 16) : 0;
}

// A point of the main window's own area that the dialog does not cover.
QPoint uncoveredPoint(const QWidget& main, const QWidget& dialog) {
  const QRect inside = main.geometry().adjusted(12, 12, -12, -12);
  for (const QPoint at : {inside.bottomLeft(), inside.bottomRight(), inside.topLeft(), inside.topRight()}) {
    if (!dialog.frameGeometry().contains(at)) return at;
  }
  return {};
}

}  // namespace

// A user who clicks the main window beside a dialog still sees the dialog and its buttons.
TEST(DesktopStacking, EveryDialogStaysAboveTheMainWindowWhenTheMainWindowIsClicked) {
  SKIP_WITHOUT_DESKTOP();
  WindowedProgram p;
  p.openPad(u"abc");
  const auto show = [&p](Dialog d) { return [&p, d] { p.mainWindow.showDialog(d); }; };
  const std::pair<const char*, std::function<void()>> dialogs[] = {{"インターネット設定", show(Dialog::Net)},
                                                                   {"可変タグの登録", show(Dialog::Tag)},
                                                                   {"スタイルシートの挿入", show(Dialog::Stl1)},
                                                                   {"タグ及びプロパティの指定", show(Dialog::Stl2)},
                                                                   {"バージョン情報", show(Dialog::Ver)},
                                                                   {"文字列の検索・置換", [&p] {
                                                                      p.mainWindow.showFindDialog({u"x", u"", 0, 1});
                                                                    }}};
  for (int i = 0; i < 300 && !p.mainWindow.isActiveWindow(); ++i) QTest::qWait(10);
  for (const auto& [title, showDialog] : dialogs) {
    SCOPED_TRACE(title);
    showDialog();
    QPointer<QWidget> dialog;
    for (int i = 0; i < 300 && (!dialog || dialog == &p.mainWindow); ++i) {
      QTest::qWait(10);
      dialog = QApplication::activeWindow();
    }
    ASSERT_TRUE(dialog && dialog != &p.mainWindow);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(title));
    EXPECT_EQ(transientFor(*dialog), p.mainWindow.winId());

    const QPoint at = uncoveredPoint(p.mainWindow, *dialog);
    ASSERT_FALSE(at.isNull());
    runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                        QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return p.mainWindow.isActiveWindow(); }));  // the click reached the main window
    // The window manager restacks after the activation: wait for the order it settles on, or for the time-out.
    QList<WId> stack;
    waitUntil(
        [&] {
          stack = stackingOrder();
          return stack.indexOf(dialog->winId()) > stack.indexOf(p.mainWindow.winId()) &&
                 stack.indexOf(p.mainWindow.winId()) != -1;
        },
        2000);
    EXPECT_GT(stack.indexOf(dialog->winId()), stack.indexOf(p.mainWindow.winId()));
    EXPECT_NE(stack.indexOf(p.mainWindow.winId()), -1);
    const WId closed = dialog->winId();
    dialog->close();
    waitUntil([&] { return stackingOrder().indexOf(closed) == -1; });
  }
}
