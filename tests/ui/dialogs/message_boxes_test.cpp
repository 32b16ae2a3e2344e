// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <functional>

#include "core/failure.h"
#include "files/save_guard.h"
#include "support/modal_dialog.h"
#include "ui/dialogs/message_boxes.h"

namespace {

// How the user answers: a button clicked, or Escape pressed.
constexpr QMessageBox::StandardButton kEscape = QMessageBox::NoButton;

struct Seen {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QMessageBox* box = nullptr;
};

Seen answer(QMessageBox& box, QMessageBox::StandardButton with) {
  Seen seen{box.text(), box.windowTitle(), box.icon(), box.standardButtons(), QMessageBox::NoButton, &box};
  if (box.defaultButton()) seen.defaultButton = box.standardButton(box.defaultButton());
  if (with == kEscape) {
    QTest::keyClick(&box, Qt::Key_Escape);
  } else {
    box.button(with)->click();
  }
  return seen;
}

}  // namespace

// Boxes are kept and shown again; each message must still show only its own text, title, icon and buttons.
TEST(MessageBoxes, EachMessageShowsItsOwnTextIconAndButtonsAndGivesItsAnswer) {
  struct Case {
    std::u16string text;
    MsgButtons buttons;
    MsgIcon icon;
    QMessageBox::StandardButton answeredWith;
    QMessageBox::StandardButtons shownButtons;
    QMessageBox::StandardButton defaultButton;
    MsgResult result;
  };
  const Case cases[] = {
      {u"一つ目", MsgButtons::Ok, MsgIcon::Critical, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoButton,
       MsgResult::Ok},
      {u"二つ目", MsgButtons::Ok, MsgIcon::None, kEscape, QMessageBox::Ok, QMessageBox::NoButton, MsgResult::Ok},
      {u"消しますか", MsgButtons::YesNo, MsgIcon::None, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::No, MsgResult::Yes},
      {u"もう一度", MsgButtons::YesNo, MsgIcon::Critical, kEscape, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
       MsgResult::No},
      {u"保存しますか", MsgButtons::YesNoCancel, MsgIcon::None, kEscape,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, MsgResult::Cancel},
      {u"送りますか", MsgButtons::OkCancel, MsgIcon::None, QMessageBox::Cancel, QMessageBox::Ok | QMessageBox::Cancel,
       QMessageBox::Ok, MsgResult::Cancel},
      {u"最後", MsgButtons::Ok, MsgIcon::None, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoButton, MsgResult::Ok},
  };
  QWidget owner;
  owner.show();
  MessageBoxes boxes(owner);
  QMessageBox* firstOkBox = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(c.text).toStdString());
    Seen seen;
    whenModal<QMessageBox>([&](QMessageBox& box) { seen = answer(box, c.answeredWith); });
    const std::u16string title = c.text + u"の題";
    EXPECT_EQ(boxes.ask(c.text, c.buttons, c.icon, title), c.result);
    EXPECT_EQ(seen.text, QString::fromStdU16String(c.text));
    EXPECT_EQ(seen.title, QString::fromStdU16String(title));
    EXPECT_EQ(seen.icon, c.icon == MsgIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, c.shownButtons);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
    EXPECT_EQ(seen.box->parentWidget(), &owner);
    if (c.buttons == MsgButtons::Ok) {
      if (!firstOkBox) firstOkBox = seen.box;
      EXPECT_EQ(seen.box, firstOkBox);  // kept, not built again
    }
  }
}

TEST(MessageBoxes, AMessageAskedWhileItsBoxIsOpenGetsABoxOfItsOwn) {
  QWidget owner;
  owner.show();
  MessageBoxes boxes(owner);
  QPointer<QMessageBox> outer;
  QString innerText;
  MsgResult innerResult = MsgResult::Cancel;
  whenModal<QMessageBox>([&](QMessageBox& box) {
    outer = &box;
    whenModal<QMessageBox>([&](QMessageBox& inner) {
      EXPECT_NE(&inner, outer.data());
      innerText = inner.text();
      inner.button(QMessageBox::Ok)->click();
    });
    innerResult = boxes.ask(u"中", MsgButtons::Ok, MsgIcon::None, u"題");
    EXPECT_EQ(box.text(), QStringLiteral("外"));
    box.button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(boxes.ask(u"外", MsgButtons::Ok, MsgIcon::None, u"題"), MsgResult::Ok);
  EXPECT_EQ(innerResult, MsgResult::Ok);
  EXPECT_EQ(innerText, QStringLiteral("中"));
  // The next message finds the kept box again.
  whenModal<QMessageBox>([&](QMessageBox& box) {
    EXPECT_EQ(&box, outer.data());
    box.button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(boxes.ask(u"次", MsgButtons::Ok, MsgIcon::None, u"題"), MsgResult::Ok);
}

// A kept box is shown again with the focus on its default button: Enter gives the default answer, whichever
// button the user clicked last time.
TEST(MessageBoxes, EnterGivesTheDefaultAnswerAfterAnotherButtonWasClickedLastTime) {
  QWidget owner;
  owner.show();
  MessageBoxes boxes(owner);
  whenModal<QMessageBox>([](QMessageBox& box) {
    QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);  // takes the focus, as a click does
  });
  EXPECT_EQ(boxes.ask(u"保存しますか", MsgButtons::YesNoCancel, MsgIcon::None, u"題"), MsgResult::No);
  QString focused;
  whenModal<QMessageBox>([&focused](QMessageBox& box) {
    if (auto* button = qobject_cast<QAbstractButton*>(box.focusWidget())) focused = button->text();
    QTest::keyClick(&box, Qt::Key_Return);
  });
  EXPECT_EQ(boxes.ask(u"保存しますか", MsgButtons::YesNoCancel, MsgIcon::None, u"題"), MsgResult::Yes)
      << focused.toStdString();
}

namespace {
// Eats the paints of message boxes, as if each were answered before it could be painted.
class UnpaintedBoxes : public QObject {
 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    return e->type() == QEvent::Paint && qobject_cast<QMessageBox*>(o);
  }
};
}  // namespace

// Work given with a message runs once: while the box is up once it is on screen, or after the answer when the
// answer came first. What it throws comes out once the box has closed, and the kept box does not run it again.
TEST(MessageBoxes, WorkRunsOnceWhileTheBoxIsUpOrAfterAnAnswerThatCameFirst) {
  struct Case {
    const char* name;
    bool answeredBeforePainted;
    bool throws;
  };
  const Case cases[] = {{"read", false, false}, {"answered before painted", true, false}, {"throws", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget owner;
    owner.show();
    MessageBoxes boxes(owner);
    UnpaintedBoxes unpainted;
    if (c.answeredBeforePainted) qApp->installEventFilter(&unpainted);
    int runs = 0;
    bool ranWhileUp = false;
    bool answered = false;
    QPointer<QMessageBox> shown;
    whenModal<QMessageBox>([&](QMessageBox& box) {
      shown = &box;
      // The user reads the box until the work is done.
      for (int i = 0; i < 300 && runs == 0 && !c.answeredBeforePainted; ++i) QTest::qWait(10);
      answered = true;
      box.button(QMessageBox::Ok)->click();
    });
    const auto work = [&] {
      ++runs;
      ranWhileUp = !answered && qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (c.throws) throw Failure(7, u"メモリが不足しています。");
    };
    if (c.throws) {
      EXPECT_THROW(boxes.ask(u"始めます", MsgButtons::Ok, MsgIcon::None, u"題", work), Failure);
    } else {
      EXPECT_EQ(boxes.ask(u"始めます", MsgButtons::Ok, MsgIcon::None, u"題", work), MsgResult::Ok);
    }
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranWhileUp, !c.answeredBeforePainted);
    qApp->removeEventFilter(&unpainted);

    whenModal<QMessageBox>([&](QMessageBox& box) {
      EXPECT_EQ(&box, shown.data());
      QTest::qWait(50);
      box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(boxes.ask(u"次", MsgButtons::Ok, MsgIcon::None, u"題"), MsgResult::Ok);
    EXPECT_EQ(runs, 1);
  }
}

namespace {
// Counts the paints a widget gets.
class PaintCount : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};
}  // namespace

// The button let go over is not painted again for a box that closes at once; a box that stays up, and the
// kept box shown for the next message, paint as ever.
TEST(MessageBoxes, AButtonLetGoClosesItsBoxUnpaintedAndTheBoxPaintsWhileUp) {
  struct Case {
    const char* name;
    std::function<void(QAbstractButton&)> press;
    std::function<void(QAbstractButton&)> letGo;
    bool closes;
    MsgResult result;
  };
  const auto mousePress = [](QAbstractButton& b) { QTest::mousePress(&b, Qt::LeftButton); };
  const Case cases[] = {
      {"mouse over the button", mousePress, [](QAbstractButton& b) { QTest::mouseRelease(&b, Qt::LeftButton); }, true,
       MsgResult::Yes},
      {"space", [](QAbstractButton& b) { QTest::keyPress(&b, Qt::Key_Space); },
       [](QAbstractButton& b) { QTest::keyRelease(&b, Qt::Key_Space); }, true, MsgResult::Yes},
      {"mouse dragged off the button", mousePress,
       [](QAbstractButton& b) { QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(-5, -5)); }, false, MsgResult::No},
  };
  // Whether the box paints when asked to.
  const auto paints = [](QMessageBox& box) {
    PaintCount count;
    box.installEventFilter(&count);
    box.update();
    QTest::qWait(50);
    return count.paints > 0;
  };
  QWidget owner;
  owner.show();
  MessageBoxes boxes(owner);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintCount afterLetGo;
    bool upAndPainting = false;
    whenModal<QMessageBox>([&](QMessageBox& box) {
      QAbstractButton* yes = box.button(QMessageBox::Yes);
      yes->setFocus();
      c.press(*yes);
      yes->installEventFilter(&afterLetGo);
      c.letGo(*yes);
      if (box.isVisible()) {
        upAndPainting = paints(box);
        QTest::keyClick(&box, Qt::Key_Escape);
      }
    });
    EXPECT_EQ(boxes.ask(u"消しますか", MsgButtons::YesNo, MsgIcon::None, u"題"), c.result);
    if (c.closes) {
      EXPECT_EQ(afterLetGo.paints, 0);
    }
    EXPECT_EQ(upAndPainting, !c.closes);

    bool paintsShownAgain = false;
    whenModal<QMessageBox>([&](QMessageBox& box) {
      paintsShownAgain = paints(box);
      QTest::keyClick(&box, Qt::Key_Escape);
    });
    boxes.ask(u"もう一度", MsgButtons::YesNo, MsgIcon::None, u"題");
    EXPECT_TRUE(paintsShownAgain);
  }
}

// The save guard names its choices by what its box's buttons read, access keys aside.
TEST(MessageBoxes, TheSaveGuardNamesEachChoiceAsItsButtonReads) {
  UnfitReport report;
  report.first.push_back({U'\u00E9', 1, Fit::Missing, {}});
  report.count = 1;
  QWidget owner;
  owner.show();
  MessageBoxes boxes(owner);
  QStringList named;
  QStringList buttons;
  whenModal<QMessageBox>([&](QMessageBox& box) {
    static const QRegularExpression choice(QStringLiteral("\\[([^\\]]+)\\]"));
    for (auto m = choice.globalMatch(box.text()); m.hasNext();) named << m.next().captured(1);
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)|&"));
    for (QAbstractButton* button : box.buttons()) buttons << button->text().remove(accessKey);
    box.button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(boxes.ask(unfitMessage(report, Encoding::ShiftJis), MsgButtons::YesNoCancel, MsgIcon::None, u"Pelodek"),
            MsgResult::Cancel);
  ASSERT_EQ(named.size(), 3) << named.join(u',').toStdString();
  for (const QString& name : named)
    EXPECT_TRUE(buttons.contains(name)) << name.toStdString() << " among " << buttons.join(u',').toStdString();
}
