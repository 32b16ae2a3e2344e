// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "files/journal_schedule.h"

using namespace std::chrono_literals;

// Drives JournalSchedule with invented times, so nothing sleeps. Each change moves the deadline to
// two seconds after itself, but not beyond thirty seconds after the first change, and clear
// forgets them all.
TEST(JournalSchedule, DueAfterAQuietSpellAndNoLaterThanTheLongestWaitWhileTypingGoesOn) {
  const JournalSchedule::Clock::time_point t0{};
  struct Case {
    const char* what;
    std::vector<std::chrono::milliseconds> changes;  // after t0
    std::chrono::milliseconds dueAt;                 // after t0
  };
  // The burst ends at 1900 ms, so it is due at 3900. Steady typing would be due at 29 + 2 = 31 s,
  // and the longest wait cuts that to 30.
  const Case cases[] = {
      {"one change", {0ms}, 2000ms},
      {"a short burst", {0ms, 500ms, 1900ms}, 3900ms},
      {"typing every second",
       {0ms, 1s,  2s,  3s,  4s,  5s,  6s,  7s,  8s,  9s,  10s, 11s, 12s, 13s, 14s,
        15s, 16s, 17s, 18s, 19s, 20s, 21s, 22s, 23s, 24s, 25s, 26s, 27s, 28s, 29s},
       30000ms},
  };
  for (const Case& c : cases) {
    JournalSchedule schedule(2000ms, 30000ms);
    EXPECT_FALSE(schedule.deadline()) << c.what;
    for (auto at : c.changes) schedule.noteChange(t0 + at);
    EXPECT_EQ(*schedule.deadline(), t0 + c.dueAt) << c.what;
    EXPECT_FALSE(schedule.due(t0 + c.dueAt - 1ms)) << c.what;
    EXPECT_TRUE(schedule.due(t0 + c.dueAt)) << c.what;
    schedule.clear();
    EXPECT_FALSE(schedule.due(t0 + c.dueAt + 1h)) << c.what;
    // The next change starts a new wait of its own.
    schedule.noteChange(t0 + 40s);
    // 40 + 2 = 42 s. Had clear kept the first change at t0, the longest wait would have ended at
    // 30 s.
    EXPECT_EQ(*schedule.deadline(), t0 + 42s) << c.what;
  }
}
