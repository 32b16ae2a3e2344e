// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

// Runs act on the next modal dialog of type T once it is shown; the dialog's exec() blocks the test, so
// the timer does the user's part from inside its event loop.
template <typename T>
void whenModal(std::function<void(T&)> act) {
  auto* timer = new QTimer(qApp);
  auto remaining = std::make_shared<int>(500);  // about ten seconds
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act, remaining] {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(*dialog);
    } else if (--*remaining == 0) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(20);
}

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

// Types text as the file name of a Qt file dialog and presses Enter, as a user would. The completer's
// list, which comes and goes with the folder's contents, is closed before each Enter; when the dialog
// took the first Enter to move into the typed folder, Enter is pressed again.
inline void typeFileName(QFileDialog& dialog, const QString& text) {
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  edit->setFocus();
  edit->selectAll();
  // One key event per character; QTest's own typing knows only ASCII.
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  for (int attempt = 0; attempt < 3 && dialog.isVisible(); ++attempt) {
    if (QCompleter* completer = edit->completer(); completer && completer->popup()->isVisible()) {
      completer->popup()->hide();
    }
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
}
