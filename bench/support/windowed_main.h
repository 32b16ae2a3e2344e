#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/support/x_server.h"
#include "ui/program_setup.h"

namespace bench {

// The main of a benchmark whose windows are shown: a private X server, the program's Japanese setup, then
// the benchmarks.
inline int runInOwnXServer(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  XServer x;
  QApplication application(argc, argv);
  setUpJapaneseEnvironment(application);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
