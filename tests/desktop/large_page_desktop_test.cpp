// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>

#include "commands/startup.h"
#include "core/settings_keys.h"
#include "desktop_session.h"
#include "support/temp_folder.h"
#include "ui/editor/pad_editor.h"
#include "ui/frm_pad.h"
#include "ui/windowed_program.h"

namespace {

// A Shift_JIS page of size bytes, CR LF line ends, with kana and kanji on every line.
std::string shiftJisPage(size_t size) {
  const std::string line =
      "<P>\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x79\x81\x5b\x83\x57\x82\xc5\x82\xb7\x81\x42</P>\r\n";
  std::string page = "<HTML>\r\n";
  while (page.size() + line.size() <= size) page += line;
  page.append(size - page.size(), 'x');
  return page;
}

// With the limit lifted by the settings key, a 10 MiB page opens from the command line, takes typing at
// both ends, and is saved with every other byte as it was.
TEST(DesktopFiles, ATenMebibytePageOpensTakesTypingAndIsSavedByteExact) {
  SKIP_WITHOUT_DESKTOP();
  TempFolder folder;
  const auto file = folder / "large.html";
  const std::string page = shiftJisPage(10u << 20);
  TempFolder::writeBytes(file, page);

  WindowedProgram p;
  p.store.values[keyOf(settings_keys::kMaxOpenBytes)] = u"0";
  frmMDI_Load(p.app, {fromUtf8(file.string())});
  ASSERT_EQ(p.mainWindow.pads().size(), 1);
  runTool(QStringLiteral("xdotool"),
          {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(p.mainWindow.winId())});
  frmPad& pad = *p.mainWindow.pads().front();
  ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == &pad.editor(); }));
  pressKeys(QStringLiteral("ctrl+Home"));
  runTool(QStringLiteral("xdotool"),
          {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("<!-- a -->")});
  pressKeys(QStringLiteral("ctrl+End"));
  runTool(QStringLiteral("xdotool"),
          {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("</HTML>")});
  ASSERT_TRUE(waitUntil([&] { return pad.txtPad().Text().ends_with(u"</HTML>"); }));
  pressKeys(QStringLiteral("ctrl+s"));

  EXPECT_TRUE(TempFolder::readBytes(file) == "<!-- a -->" + page + "</HTML>");
  EXPECT_FALSE(p.app.documents.record(1)->changed());
}

}  // namespace
