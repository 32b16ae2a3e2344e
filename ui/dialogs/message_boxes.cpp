// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <exception>
#include <memory>

#include "platform/qt_text.h"
#include "ui/after_paint.h"
#include "ui/dialogs/closing_click.h"

QMessageBox* MessageBoxes::build(MsgButtons buttons) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, QString(), QString(), QMessageBox::NoButton, &owner_);
  switch (buttons) {
    case MsgButtons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel:
      box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box->setDefaultButton(QMessageBox::Ok);
      box->setEscapeButton(QMessageBox::Cancel);
      break;
    case MsgButtons::YesNo:
      // No is the default: the question asked this way deletes files on Yes.
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box->setDefaultButton(QMessageBox::No);
      box->setEscapeButton(QMessageBox::No);
      break;
    case MsgButtons::YesNoCancel:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box->setDefaultButton(QMessageBox::Yes);
      box->setEscapeButton(QMessageBox::Cancel);
      break;
  }
  skipRepaintBeforeClose(*box);
  return box;
}

MsgResult MessageBoxes::ask(const std::u16string& text, MsgButtons buttons, MsgIcon icon, const std::u16string& caption,
                            const std::function<void()>& work) {
  Kept& kept = kept_[static_cast<size_t>(buttons)];
  // A message asked for while the kept box is open (from the event loop of that box) gets a box of its own.
  std::unique_ptr<QMessageBox> own;
  QMessageBox* box = nullptr;
  if (kept.open) {
    own.reset(build(buttons));
    box = own.get();
  } else {
    if (!kept.box) kept.box = build(buttons);
    box = kept.box;
    kept.open = true;
  }
  box->setIcon(icon == MsgIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon);
  box->setWindowTitle(toQString(caption));
  box->setText(toQString(text));
  // A kept box would give the focus back to the button clicked last time, and Enter would answer with it.
  if (QPushButton* byDefault = box->defaultButton()) byDefault->setFocus();
  std::exception_ptr failure;
  bool worked = !work;
  int answer = 0;
  {
    // Gone when the box has closed, so a kept box shown again later does not do work it did not get to.
    QObject whileUp;
    if (work) {
      runAfterNextPaint(*box, whileUp, [&] {
        worked = true;
        try {
          work();
        } catch (...) {
          failure = std::current_exception();
        }
      });
    }
    answer = box->exec();
  }
  if (!own) kept.open = false;
  if (failure) std::rethrow_exception(failure);
  if (!worked) work();
  switch (answer) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Ok: return MsgResult::Ok;
    default: return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
  }
}
