// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window thread's longest pause: a 1 ms precise timer notes how long the event loop went without
// running it. restart() forgets the time before it (the setup of a step); stop() ends the
// measuring before the result is checked.
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace bench {

class PauseMeter {
 public:
  PauseMeter() {
    ticker_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker_, &QTimer::timeout, [this] {
      const auto now = Clock::now();
      longestMs_ = std::max(longestMs_, std::chrono::duration<double, std::milli>(now - lastTick_).count());
      lastTick_ = now;
    });
    ticker_.start(1);
  }
  void restart() { lastTick_ = Clock::now(); }
  void stop() { ticker_.stop(); }
  double longestMs() const { return longestMs_; }

 private:
  using Clock = std::chrono::steady_clock;
  QTimer ticker_;
  Clock::time_point lastTick_ = Clock::now();
  double longestMs_ = 0;
};

}  // namespace bench
