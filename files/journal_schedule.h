// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <chrono>
#include <optional>

// When the journals are due: a short quiet spell after the last change, and no later than a longest wait
// after the first change not yet journalled, so steady typing is kept too.
class JournalSchedule {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::milliseconds;

  JournalSchedule(Duration quiet, Duration longest) : quiet_(quiet), longest_(longest) {}

  void noteChange(Clock::time_point now) {
    if (!pending_) firstChange_ = now;
    pending_ = true;
    lastChange_ = now;
  }
  // Nothing is due when nothing changed since the last journals.
  std::optional<Clock::time_point> deadline() const {
    if (!pending_) return std::nullopt;
    return std::min(lastChange_ + quiet_, firstChange_ + longest_);
  }
  bool due(Clock::time_point now) const { return pending_ && now >= *deadline(); }
  // The journals were written.
  void clear() { pending_ = false; }

 private:
  Duration quiet_;
  Duration longest_;
  bool pending_ = false;
  Clock::time_point firstChange_{};
  Clock::time_point lastChange_{};
};
