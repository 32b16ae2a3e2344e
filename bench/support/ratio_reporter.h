// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console report with each program benchmark's ratio to its yardstick measured in the same run: the
// program's time (or one of its counters) divided by the yardstick's time. Machines differ several times
// over in speed, so the ratio is the figure to compare; the times are this machine's alone. A yardstick
// runs before the benchmarks measured against it (register it first).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

struct Yardstick {
  std::string program;       // the run's name, e.g. "BM_OpenAndSaveInTheProgram/save:0"
  std::string yardstick;     // the yardstick's run name
  std::string counter = {};  // the program's counter compared, in ms; empty for its time
  std::string ratio = "ratio";
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Yardstick> pairs)
      : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown = runs;
    for (Run& run : shown) {
      failed_ = failed_ || run.error_occurred;
      if (run.error_occurred) continue;
      const std::string suffix = run.run_type == Run::RT_Aggregate ? "_" + run.aggregate_name : "";
      const std::string name = run.benchmark_name();
      seconds_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      for (const Yardstick& pair : pairs_) {
        if (name != pair.program + suffix) continue;
        const auto yardstick = seconds_.find(pair.yardstick + suffix);
        if (yardstick == seconds_.end() || yardstick->second <= 0) continue;
        double program = seconds_[name];
        if (!pair.counter.empty()) {
          const auto counter = run.counters.find(pair.counter);
          if (counter == run.counters.end()) continue;
          program = counter->second.value / 1000;
        }
        run.counters[pair.ratio] = program / yardstick->second;
      }
    }
    ConsoleReporter::ReportRuns(shown);
  }

  // Whether a benchmark reported an error (its result was wrong): the program then exits with 1.
  bool failed() const { return failed_; }

 private:
  std::vector<Yardstick> pairs_;
  std::map<std::string, double> seconds_;
  bool failed_ = false;
};

// Runs the benchmarks chosen on the command line with that report; 1 when one of them failed.
inline int runWithRatios(std::vector<Yardstick> pairs) {
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failed() ? 1 : 0;
}

}  // namespace bench
