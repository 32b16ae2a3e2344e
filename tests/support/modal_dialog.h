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
