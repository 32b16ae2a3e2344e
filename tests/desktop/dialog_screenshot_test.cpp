#include <gtest/gtest.h>

#include <QDir>
#include <QFontDialog>
#include <QMessageBox>
#include <QScreen>

#include "desktop_session.h"
#include "support/modal_dialog.h"
#include "ui/frm_fnd.h"
#include "ui/windowed_program.h"

namespace {

const QString kFolder = QStringLiteral(PELODEK_BINARY_DIR "/screenshots");

// A picture of a shown window with its frame, as it stands on the screen.
void saveShot(QWidget& window, const QString& name) {
  for (int i = 0; i < 300 && window.frameGeometry() == window.geometry(); ++i) QTest::qWait(10);
  QTest::qWait(300);  // the window manager's frame is drawn
  const QRect frame = window.frameGeometry();
  const QPixmap shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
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

  const std::pair<Dialog, const char*> dialogs[] = {
      {Dialog::Net, "frmNet"}, {Dialog::Tag, "frmTag"}, {Dialog::Stl1, "frmStl1"},
      {Dialog::Stl2, "frmStl2"}, {Dialog::Ver, "frmVer"}};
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
  EditorFont font;
  p.mainWindow.cmDialog().ShowFont(font);
}
