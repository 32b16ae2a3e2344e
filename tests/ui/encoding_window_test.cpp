// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <random>

#include "core/raw_byte.h"
#include "edit/edit_commands.h"
#include "files/document_file.h"
#include "files/file_commands.h"
#include "support/japanese_corpus.h"
#include "support/modal_dialog.h"
#include "support/temp_folder.h"
#include "ui/document_status_bar.h"
#include "windowed_program.h"

namespace {
QString labelText(const QLabel* label) { return label->isVisible() ? label->text() : QString(); }

// The entry of the status bar's encoding menu: submenu 0 reopens, 1 saves.
QAction* encodingEntry(DocumentStatusBar& bar, int submenu, const QString& name) {
  QMenu* sub = bar.encodingButton()->menu()->actions()[submenu]->menu();
  for (QAction* action : sub->actions())
    if (action->text() == name) return action;
  return nullptr;
}

// The bar's parts in a row from left to right, none cut, none over another.
void expectPartsInARow(DocumentStatusBar& bar) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // as before any paint
  int right = -1;
  for (const QWidget* part : {static_cast<QWidget*>(bar.encodingButton()), static_cast<QWidget*>(bar.lineEndLabel()),
                              static_cast<QWidget*>(bar.positionLabel()), static_cast<QWidget*>(bar.changedLabel())}) {
    EXPECT_GT(part->x(), right);
    EXPECT_GE(part->width(), part->minimumSizeHint().width());
    right = part->geometry().right();
  }
  EXPECT_LT(right, bar.width());
}

// Opens the file in the real window, saves it with the save command and closes the window again.
std::string openAndSave(WindowedProgram& p, const std::filesystem::path& file) {
  opnFil(p.app, fromUtf8(file.string()));
  PadWindow* pad = p.mainWindow.activePad();
  if (!pad) return "(no window)";
  prcFil(p.app, FileCommand::Save);
  const std::string saved = TempFolder::readBytes(file);
  p.mainWindow.requestClosePad(*pad);
  QApplication::processEvents();
  return saved;
}

TEST(EncodingWindow, StatusBarShowsTheDocumentAndItsMenuReopensAndSaves) {
  TempFolder folder;
  const auto file = folder / "page.html";
  TempFolder::writeBytes(file, "<P>\xE6\x97\xA5\xE6\x9C\xAC</P>\n<P>x</P>\n");  // UTF-8, LF
  WindowedProgram p;
  DocumentStatusBar& bar = *p.mainWindow.documentStatusBar();
  EXPECT_FALSE(bar.encodingButton()->isVisible());  // no document
  opnFil(p.app, fromUtf8(file.string()));
  QApplication::processEvents();
  // At the foot, below the document area.
  EXPECT_GE(bar.geometry().top(),
            p.mainWindow.mdiArea()->mapTo(&p.mainWindow, QPoint(0, p.mainWindow.mdiArea()->height())).y());
  EXPECT_EQ(bar.encodingButton()->text(), QStringLiteral("UTF-8"));
  EXPECT_EQ(labelText(bar.lineEndLabel()), QStringLiteral("LF"));
  EXPECT_EQ(labelText(bar.positionLabel()), QStringLiteral("1 行、1 列"));
  EXPECT_EQ(labelText(bar.changedLabel()), QString());
  expectPartsInARow(bar);

  auto& pad = *static_cast<frmPad*>(p.mainWindow.activePad());
  pad.txtPad().setSelStart(5);  // behind 日本
  QTest::keyClick(&pad.editor(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(pad.txtPad().Text() == u"<P>日本\n</P>\n<P>x</P>\n");  // the document's own line end
  EXPECT_EQ(labelText(bar.positionLabel()), QStringLiteral("2 行、1 列"));
  EXPECT_EQ(labelText(bar.changedLabel()), QStringLiteral("変更あり"));

  encodingEntry(bar, 1, QStringLiteral("UTF-8 (BOM 付き)"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(TempFolder::readBytes(file), "\xEF\xBB\xBF<P>\xE6\x97\xA5\xE6\x9C\xAC\n</P>\n<P>x</P>\n");
  EXPECT_EQ(bar.encodingButton()->text(), QStringLiteral("UTF-8 (BOM 付き)"));
  EXPECT_EQ(labelText(bar.changedLabel()), QString());
  expectPartsInARow(bar);

  // Read again as code page 932: the same bytes, another text, and saved back as they are.
  encodingEntry(bar, 0, QStringLiteral("日本語 (Shift_JIS)"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(bar.encodingButton()->text(), QStringLiteral("日本語 (Shift_JIS)"));
  EXPECT_EQ(pad.txtPad().Text().substr(0, 3), std::u16string({rawByteUnit(0xEF), u'\uFF7B', u'\uFF7F'}));
  prcFil(p.app, FileCommand::Save);
  EXPECT_EQ(TempFolder::readBytes(file), "\xEF\xBB\xBF<P>\xE6\x97\xA5\xE6\x9C\xAC\n</P>\n<P>x</P>\n");
}

// The line-end part follows the text: a paste of LF text into a CR LF page, the page replaced by it, the
// undo, and Enter, which inserts the document's own CR LF.
TEST(EncodingWindow, TheLineEndPartShowsTheLineEndsTheTextHoldsNow) {
  TempFolder folder;
  const auto file = folder / "page.html";
  TempFolder::writeBytes(file, "<P>a</P>\r\n<P>b</P>\r\n");
  WindowedProgram p;
  DocumentStatusBar& bar = *p.mainWindow.documentStatusBar();
  opnFil(p.app, fromUtf8(file.string()));
  QApplication::processEvents();
  auto& pad = *static_cast<frmPad*>(p.mainWindow.activePad());
  const auto shown = [&] {
    QCoreApplication::sendPostedEvents();  // the status waits for the event loop
    QApplication::processEvents();
    return labelText(bar.lineEndLabel());
  };
  EXPECT_EQ(shown(), QStringLiteral("CR LF"));

  p.clipboard.content = u"<P>c</P>\n<P>d</P>\n";
  pad.txtPad().setSelStart(static_cast<int32_t>(pad.txtPad().Text().size()));
  prcEdt(p.app, p.features.find, EditCommand::Paste);
  EXPECT_EQ(shown(), QStringLiteral("混在"));

  pad.txtPad().setSelStart(0);
  pad.txtPad().setSelLength(static_cast<int32_t>(pad.txtPad().Text().size()));
  prcEdt(p.app, p.features.find, EditCommand::Paste);
  EXPECT_TRUE(pad.txtPad().Text() == u"<P>c</P>\n<P>d</P>\n");
  EXPECT_EQ(shown(), QStringLiteral("LF"));

  prcEdt(p.app, p.features.find, EditCommand::Undo);
  EXPECT_EQ(shown(), QStringLiteral("混在"));

  // The CR LF in the middle taken out by keys: an LF text, till Enter puts a CR LF in again.
  pad.txtPad().setSelStart(0);
  pad.txtPad().setSelLength(static_cast<int32_t>(pad.txtPad().Text().find(u"<P>c")));
  QTest::keyClick(&pad.editor(), Qt::Key_Delete);
  EXPECT_EQ(shown(), QStringLiteral("LF"));
  QTest::keyClick(&pad.editor(), Qt::Key_Return);
  EXPECT_EQ(shown(), QStringLiteral("混在"));
}

// Every file of the corpus (every page in every encoding, whole and cut to 1 KB and 256 bytes) and
// files of stray bytes, read into the text box of a real document window and written from it: byte for
// byte what they were.
TEST(EncodingWindow, EveryFileSavesBackByteForByteThroughTheTextBox) {
  WindowedProgram p;
  EditBuffer& box = p.openPad().txtPad();
  const auto check = [&](const std::string& bytes) {
    const DocumentText document = decodeDocument(bytes);
    box.setText(document.text);
    return encodeDocument(box.Text(), document.format) == bytes;
  };
  int files = 0;
  for (const std::string encoding : {"CP932", "EUC-JP", "UTF-8"}) {
    for (int i = 0; i < corpus::kPages; ++i) {
      for (const bool mark : {false, true}) {
        if (mark && encoding != "UTF-8") continue;
        const std::string whole =
            (mark ? "\xEF\xBB\xBF" : "") + corpus::encodedAs(corpus::page(i, encoding).utf8, encoding);
        for (const size_t length : {whole.size(), size_t{1024}, size_t{256}}) {
          ASSERT_TRUE(check(whole.substr(0, length))) << encoding << " page " << i << " cut to " << length;
          ++files;
        }
      }
    }
  }
  std::mt19937 rng(65000);
  for (int round = 0; round < 300; ++round) {
    std::string bytes(rng() % 300, '\0');
    for (char& b : bytes) b = static_cast<char>(round % 2 ? 0x80 + rng() % 0x80 : rng() & 0xFF);
    // The old decoder's private-use characters for raw bytes are text like any other.
    if (round % 3 == 0) bytes += "\xEF\x9E\x80<meta charset=utf-8>";
    ASSERT_TRUE(check(bytes)) << "round " << round;
  }
  EXPECT_EQ(files, 720);
}

// The open and save commands through the window, one file of each kind.
TEST(EncodingWindow, OpenAndSaveCommandsKeepEveryByte) {
  TempFolder folder;
  const auto file = folder / "page.html";
  WindowedProgram p;
  const std::string files[] = {
      corpus::encodedAs(corpus::page(2, "CP932").utf8, "CP932"),
      corpus::encodedAs(corpus::page(5, "EUC-JP").utf8, "EUC-JP"), "\xEF\xBB\xBF" + corpus::page(7, "UTF-8").utf8,
      std::string("\x82\xa0\0\xEB\x85\x85\x85\xED\x95\x87\x90\xE3\x81\x82\xFF\r\n",
                  17),  // raw bytes that look like UTF-8
  };
  for (const std::string& bytes : files) {
    TempFolder::writeBytes(file, bytes);
    ASSERT_EQ(openAndSave(p, file), bytes);
  }
}
// The save guard's question runs the event loop while the document is still changed: the mark must
// follow the save that comes after it.
TEST(EncodingWindow, ChangedMarkGoesAfterASaveThroughTheGuard) {
  TempFolder folder;
  const auto file = folder / "page.html";
  TempFolder::writeBytes(file, "<P>x</P>\r\n");
  WindowedProgram p;
  DocumentStatusBar& bar = *p.mainWindow.documentStatusBar();
  opnFil(p.app, fromUtf8(file.string()));
  auto& pad = *static_cast<frmPad*>(p.mainWindow.activePad());
  pad.txtPad().setSelStart(4);
  QInputMethodEvent typed;
  typed.setCommitString(QStringLiteral("\u00E9"));
  QApplication::sendEvent(&pad.editor(), &typed);
  QApplication::processEvents();
  ASSERT_EQ(labelText(bar.changedLabel()), QStringLiteral("変更あり"));

  whenModal<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
  p.mainWindow.menuBar()->actions()[0]->menu()->actions()[2]->trigger();  // 上書き保存
  QApplication::processEvents();
  EXPECT_EQ(TempFolder::readBytes(file), "<P>x&#xE9;</P>\r\n");
  EXPECT_EQ(labelText(bar.changedLabel()), QString());
}
}  // namespace
