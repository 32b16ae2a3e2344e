// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>

#include "commands/startup.h"
#include "desktop_session.h"
#include "support/modal_dialog.h"
#include "support/temp_folder.h"
#include "ui/editor/pad_editor.h"
#include "ui/windowed_program.h"

namespace {
void clickAt(const QPoint& global) {
  runTool(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
           QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Types text through the X server and waits until the widget shows it.
void typeText(const QString& text, const std::function<bool()>& typed) {
  runTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
  EXPECT_TRUE(waitUntil(typed)) << text.toStdString();
}

void activate(QWidget& window) {
  runTool(QStringLiteral("xdotool"),
          {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window.winId())});
  waitUntil([&window] { return window.isActiveWindow(); });
}

// A page opened by a relative name is saved where it was opened, after the file dialog moved the
// current folder to another site holding a file of the same name.
TEST(DesktopFiles, APageOpenedByARelativeNameIsSavedWhereItWasOpened) {
  SKIP_WITHOUT_DESKTOP();
  TempFolder folder;
  CurrentFolderGuard cwd;
  std::filesystem::create_directory(folder / "siteA");
  std::filesystem::create_directory(folder / "siteB");
  TempFolder::writeBytes(folder / "siteA/index.html", "A page");
  TempFolder::writeBytes(folder / "siteB/index.html", "B page");
  TempFolder::writeBytes(folder / "siteB/other.html", "B other");

  // cd siteA; pelodek index.html
  std::filesystem::current_path(folder / "siteA");
  WindowedProgram p;
  frmMDI_Load(p.app, {u"index.html"});
  ASSERT_EQ(p.mainWindow.pads().size(), 1);
  frmPad* first = p.mainWindow.pads().front();
  EXPECT_EQ(first->windowTitle(), QString::fromStdString((folder / "siteA/index.html").string()));
  activate(p.mainWindow);

  // Ctrl+O, then the other site's page typed into the dialog as a relative name.
  bool answered = false;
  whenModal<QFileDialog>([&](QFileDialog& dialog) {
    activate(dialog);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    waitUntil([edit] { return edit && edit->hasFocus(); });
    const QString typed = QStringLiteral("../siteB/other.html");
    typeText(typed, [edit, typed] { return edit && edit->text() == typed; });
    for (int attempt = 0; attempt < 3 && dialog.isVisible(); ++attempt) {
      if (QCompleter* completer = edit ? edit->completer() : nullptr; completer && completer->popup()->isVisible()) {
        completer->popup()->hide();
      }
      pressKeys(QStringLiteral("Return"));
    }
    answered = !dialog.isVisible();
  });
  pressKeys(QStringLiteral("ctrl+o"));
  ASSERT_TRUE(answered);
  ASSERT_EQ(p.mainWindow.pads().size(), 2);
  EXPECT_EQ(p.mainWindow.pads().back()->windowTitle(), QString::fromStdString((folder / "siteB/other.html").string()));
  EXPECT_EQ(std::filesystem::current_path(), folder / "siteB");

  // Back to the first page with the mouse, type, Ctrl+S.
  // The second window lies over the first one's middle; the left edge of its text stays in sight.
  clickAt(first->mapToGlobal(QPoint(30, first->height() / 2)));
  waitUntil([&] { return p.app.ui.activePad() == static_cast<PadWindow*>(first); });
  ASSERT_EQ(p.app.ui.activePad(), static_cast<PadWindow*>(first));
  pressKeys(QStringLiteral("ctrl+Home"));
  typeText(QStringLiteral("<P>"), [first] { return first->txtPad().Text() == u"<P>A page"; });
  pressKeys(QStringLiteral("ctrl+s"));

  EXPECT_EQ(TempFolder::readBytes(folder / "siteA/index.html"), "<P>A page");
  EXPECT_EQ(TempFolder::readBytes(folder / "siteB/index.html"), "B page");
  EXPECT_EQ(TempFolder::readBytes(folder / "siteB/other.html"), "B other");
  EXPECT_FALSE(p.app.documents.record(1)->changed());
}
}  // namespace
