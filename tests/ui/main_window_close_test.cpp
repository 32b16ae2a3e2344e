// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "support/modal_dialog.h"
#include "ui/windowed_program.h"

namespace {
// Checks that closing the main window asks about each changed document and writes each text into
// that document's own file. answerQuestions arms the clicks before close() is called, because a
// modal box holds up its caller until it is answered. fileBytes then reads the results raw from
// disk. The whole run is done twice, with the main window normal and then minimised.
std::string fileBytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Answers the next save questions in order, each once it is shown.
void answerQuestions(std::vector<QMessageBox::StandardButton> answers) {
  if (answers.empty()) return;
  const QMessageBox::StandardButton first = answers.front();
  answers.erase(answers.begin());
  // The next answer is armed before this click, since the click may bring up the next box at once.
  // With {Yes, Yes} the first box arms a list of one and the second an empty list, which ends the
  // chain.
  whenModal<QMessageBox>([first, answers](QMessageBox& box) {
    answerQuestions(answers);
    box.button(first)->click();
  });
}
}  // namespace

TEST(MainWindowClose, YesSavesEachChangedDocumentIntoItsOwnFile) {
  for (const bool minimised : {false, true}) {
    QTemporaryDir folder;
    WindowedProgram p;
    const QString a = folder.filePath(QStringLiteral("a.html"));
    const QString b = folder.filePath(QStringLiteral("b.html"));
    frmPad& first = p.openPad(u"old a");
    p.app.documents.setFile(*p.app.documents.recordOf(first), a.toStdString());
    first.txtPad().setText(u"new a");
    frmPad& second = p.openPad(u"old b");
    p.app.documents.setFile(*p.app.documents.recordOf(second), b.toStdString());
    second.txtPad().setText(u"new b");
    if (minimised) p.mainWindow.showMinimized();
    QApplication::processEvents();

    answerQuestions({QMessageBox::Yes, QMessageBox::Yes});
    EXPECT_TRUE(p.mainWindow.close());
    EXPECT_EQ(fileBytes(a), "new a") << minimised;
    EXPECT_EQ(fileBytes(b), "new b") << minimised;
  }
}
