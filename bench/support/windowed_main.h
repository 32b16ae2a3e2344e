// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/support/ratio_reporter.h"
#include "bench/support/x_server.h"
#include "ui/start/program_setup.h"

namespace bench {

// The main of a benchmark whose windows are shown: a private X server, the program's Japanese setup, then
// the benchmarks, each program benchmark with its ratio to its yardstick; 1 when a benchmark failed.
inline int runInOwnXServer(int argc, char** argv, std::vector<Yardstick> yardsticks = {}) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  XServer x;
  QApplication application(argc, argv);
  setUpJapaneseEnvironment(application);
  return runWithRatios(std::move(yardsticks));
}

}  // namespace bench
