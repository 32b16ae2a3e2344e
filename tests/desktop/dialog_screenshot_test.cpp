// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <utility>

#include "desktop_session.h"
#include "support/modal_dialog.h"
#include "ui/dialogs/frm_fnd.h"
#include "ui/windowed_program.h"

namespace {

const QString kFolder = QStringLiteral(PELODEK_BINARY_DIR "/screenshots");

// A picture of a shown window with its frame, as it stands on the screen.
void saveShot(QWidget& window, const QString& name) {
  waitUntil([&window] { return window.frameGeometry() != window.geometry(); });
  // The window manager draws the frame and the window its contents: the picture is taken once it stands.
  QImage last;
  QPixmap shot;
  waitUntil([&] {
    const QRect frame = window.frameGeometry();
    shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    return std::exchange(last, shot.toImage()) == shot.toImage();
  });
  ASSERT_FALSE(shot.isNull()) << name.toStdString();
  ASSERT_TRUE(QDir().mkpath(kFolder));
  EXPECT_TRUE(shot.save(kFolder + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
}

QWidget* newTopLevel(const QWidgetList& before) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && !before.contains(w)) return w;
  }
  return nullptr;
}

}  // namespace

// Writes screenshots/<dialog>.png in the build folder for a look by eye (make screenshot).
TEST(Screenshot, EveryDialogUnderTheWindowManager) {
  SKIP_WITHOUT_DESKTOP();
  WindowedProgram p;
  p.openPad(u"<P>本文</P>");
  saveShot(p.mainWindow, QStringLiteral("main_window"));

  const std::pair<Dialog, const char*> dialogs[] = {{Dialog::Net, "frmNet"},
                                                    {Dialog::Tag, "frmTag"},
                                                    {Dialog::Stl1, "frmStl1"},
                                                    {Dialog::Stl2, "frmStl2"},
                                                    {Dialog::Ver, "frmVer"}};
  for (const auto& [dialog, name] : dialogs) {
    const QWidgetList before = QApplication::topLevelWidgets();
    p.mainWindow.showDialog(dialog);
    QWidget* shown = newTopLevel(before);
    ASSERT_NE(shown, nullptr) << name;
    saveShot(*shown, QString::fromLatin1(name));
    p.mainWindow.closeDialog(dialog);
  }

  p.mainWindow.showFindDialog({u"本文", u"", 0, 1});
  auto* find = p.mainWindow.findChild<frmFnd*>();
  ASSERT_NE(find, nullptr);
  saveShot(*find, QStringLiteral("frmFnd"));

  whenModal<QMessageBox>([](QMessageBox& box) {
    saveShot(box, QStringLiteral("message_box"));
    box.accept();
  });
  p.mainWindow.messageBox(u"文字列 \"本文X\" が見つかりません", MsgButtons::Ok, MsgIcon::Critical, u"Pelodek");

  whenModal<QFontDialog>([](QFontDialog& d) {
    saveShot(d, QStringLiteral("font_dialog"));
    d.reject();
  });
  p.mainWindow.cmDialog().ShowFont(EditorFont{});

  CommonDialog& files = p.mainWindow.cmDialog();
  const std::vector<FileFilter> filters = {{u"HTMLﾌｧｲﾙ(*.html;*.htm)", {u"*.html", u"*.htm"}},
                                           {u"ﾃｷｽﾄﾌｧｲﾙ(*.txt)", {u"*.txt"}},
                                           {u"全てのﾌｧｲﾙ(*.*)", {u"*.*"}}};
  for (const bool save : {false, true}) {
    whenModal<QFileDialog>([save](QFileDialog& d) {
      saveShot(d, save ? QStringLiteral("save_dialog") : QStringLiteral("open_dialog"));
      d.reject();
    });
    save ? files.ShowSave(filters, u"") : files.ShowOpen(filters);
  }
}

// The find dialog cannot be maximised or resized (openbox keeps its minimise button whatever the window
// asks for), and its frame stands at its place, as wide as it should be.
TEST(DesktopDialogs, FindDialogFrameAndPlace) {
  SKIP_WITHOUT_DESKTOP();
  WindowedProgram p;
  p.openPad(u"abc");
  p.mainWindow.showFindDialog({});
  auto* find = p.mainWindow.findChild<frmFnd*>();
  ASSERT_NE(find, nullptr);
  waitUntil([find] { return find->frameGeometry() != find->geometry(); });
  const QString id = QString::number(find->winId());
  QString allowed;
  waitUntil([&] {  // openbox sets the actions once it manages the window
    allowed = runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    return allowed.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"));
  });
  EXPECT_FALSE(allowed.contains(QStringLiteral("_NET_WM_ACTION_RESIZE"))) << allowed.toStdString();
  EXPECT_FALSE(allowed.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE"))) << allowed.toStdString();
  EXPECT_TRUE(allowed.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << allowed.toStdString();
  EXPECT_EQ(find->frameGeometry().topLeft(), QPoint(2430 / 15, 3015 / 15));
  EXPECT_EQ(find->frameGeometry().width(), 6330 / 15);
  // As high as the place allows, or higher where the frame would cut off the lowest button.
  EXPECT_GE(find->frameGeometry().height(), 2175 / 15);
  EXPECT_GT(find->height(), find->cmdEnd->geometry().bottom());
}
