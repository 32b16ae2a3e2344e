// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <string>

#include "desktop_session.h"
#include "ui/scratch_box.h"
#include "ui/windowed_program.h"

namespace {

// What the user saw of one check.
struct Seen {
  bool checkedWhileStartMessageUp = false;
  bool scratchBoxHiddenUnderStartMessage = false;
  QString result;
  std::u16string copyBehindResult;
  bool scratchBoxShownBehindResult = false;
};

// Answers the check's two messages with Enter: the start message at once, before the check could run, or once
// the check has run while the user reads it; the result message once it is up.
class CheckAnswerer : public QObject {
 public:
  CheckAnswerer(frmPad& pad, bool readStartMessage) : pad_(pad), read_(readStartMessage) {
    qApp->installEventFilter(this);
  }
  ~CheckAnswerer() override { qApp->removeEventFilter(this); }
  Seen seen;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* box = qobject_cast<QMessageBox*>(o);
    if (box && e->type() == QEvent::Show) {
      QPointer<QMessageBox> shown(box);
      QTimer::singleShot(0, box, [this, shown, first = ++boxes_ == 1] {
        if (first)
          answerStart(shown);
        else
          answerResult(shown);
      });
    }
    return false;
  }

 private:
  ScratchBox& scratch() { return pad_.scratchBox(); }

  void answerStart(const QPointer<QMessageBox>& box) {
    for (int i = 0; i < 500 && read_ && box && scratch().buffer().Text().empty(); ++i) QTest::qWait(10);
    if (!box) return;
    seen.checkedWhileStartMessageUp = !scratch().buffer().Text().empty() && box->isVisible();
    seen.scratchBoxHiddenUnderStartMessage = !scratch().isVisible();
    QTest::keyClick(box, Qt::Key_Return);
  }

  void answerResult(const QPointer<QMessageBox>& box) {
    if (!box) return;
    seen.result = box->text();
    seen.copyBehindResult = scratch().buffer().Text();
    seen.scratchBoxShownBehindResult = scratch().isVisible();
    QTest::keyClick(box, Qt::Key_Return);
  }

  frmPad& pad_;
  bool read_;
  int boxes_ = 0;
};

// The check runs while the user reads its start message, and gives the same as when that message is answered
// at once: the result, and the copy as far as reduced behind it. The window is active after it, and keys typed land in
// the document.
void checkThenType() {
  WindowedProgram p;
  const std::u16string page = u"<b>段落</b><br>\r\n<img src=a.gif <i>x</i>";
  frmPad& pad = p.openPad(page);
  for (int i = 0; i < 300 && !p.mainWindow.isActiveWindow(); ++i) QTest::qWait(10);
  for (const bool read : {true, false}) {
    SCOPED_TRACE(read ? "read" : "answered at once");
    pad.txtChk().setText(u"");
    CheckAnswerer answerer(pad, read);
    p.commands.imgTol_Click(ToolCommand::TagCheck);
    const Seen& seen = answerer.seen;
    if (read) {
      EXPECT_TRUE(seen.checkedWhileStartMessageUp);
    }
    EXPECT_TRUE(seen.scratchBoxHiddenUnderStartMessage);
    EXPECT_EQ(seen.result, QStringLiteral("<IMG  が閉じていません"));
    EXPECT_EQ(QString::fromStdU16String(seen.copyBehindResult),
              QStringLiteral("<B>段落</B>\r\n<IMG SRC=A.GIF <I>X</I>"));
    EXPECT_TRUE(seen.scratchBoxShownBehindResult);
    EXPECT_FALSE(pad.scratchBox().isVisible());
    EXPECT_EQ(pad.txtPad().Text(), page);
  }
  for (int i = 0; i < 100 && !p.mainWindow.isActiveWindow(); ++i) QTest::qWait(10);
  EXPECT_TRUE(p.mainWindow.isActiveWindow());
  pressKeys(QStringLiteral("q"));
  EXPECT_EQ(pad.txtPad().Text(), u"q" + page);
}

}  // namespace

TEST(DesktopTagCheck, RunsWhileTheStartMessageIsReadAndGivesTheSameAsWhenItIsAnsweredAtOnce) {
  SKIP_WITHOUT_DESKTOP();
  checkThenType();
}

TEST(BareDesktop, TagCheckRunsWhileTheStartMessageIsReadAndGivesTheSameAsWhenItIsAnsweredAtOnce) {
  SKIP_WITHOUT_BARE_DESKTOP();
  checkThenType();
}
