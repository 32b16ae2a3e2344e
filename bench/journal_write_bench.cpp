// SPDX-License-Identifier: GPL-3.0-or-later
// One crash-journal write of a changed document in a shown window: a 65,000-byte page, a 1 MiB and a 10 MiB page
// (bytes in code page 932). Each round types a key (or removes it again), then the journal is taken on the
// window's thread and written, synced and renamed on the writer's. The round's time is until the journal is
// on disk; "window_ms" is the window thread's own part, "longest_pause_ms" the longest the window's event
// loop went without running (a 1 ms timer ticks throughout), "window_max_ms" the longest window part.
// The journal on disk is checked at the end.
// Run: build/bench/journal_write_bench
#include <benchmark/benchmark.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include "bench/support/pages.h"
#include "bench/support/pause_meter.h"
#include "bench/support/shown_program.h"
#include "bench/support/windowed_main.h"
#include "bench/support/x_server.h"
#include "files/journal_keeper.h"

namespace {
using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_JournalWrite(benchmark::State& state) {
  bench::ShownProgram p;
  JournalFolder folder(p.folder.path / "recovery");
  JournalKeeper keeper(p.app, folder, {}, [](std::chrono::milliseconds) {});
  p.app.journal = &keeper;
  frmPad& pad = p.newDocument(bench::makePage(static_cast<size_t>(state.range(0))));
  PadEditor& editor = pad.editor();

  bench::PauseMeter pauses;
  bench::ShownProgram::settle();

  const bool journal = state.range(1) == 1;
  double windowMs = 0;
  double windowMaxMs = 0;
  bool typed = false;
  for (auto _ : state) {
    QTest::keyClick(&editor, typed ? Qt::Key_Backspace : Qt::Key_X);
    typed = !typed;
    bench::ShownProgram::settle();  // the key's own repaint is typing's cost, not the journal's
    pauses.restart();
    const auto start = Clock::now();
    if (journal) keeper.writeChanged();
    const double window = msBetween(start, Clock::now());
    windowMs += window;
    windowMaxMs = std::max(windowMaxMs, window);
    std::atomic<bool> onDisk = false;
    std::thread waiter([&] {
      keeper.flush();
      onDisk = true;
    });
    while (!onDisk) QApplication::processEvents(QEventLoop::AllEvents, 1);
    state.SetIterationTime(msBetween(start, Clock::now()) / 1000);
    waiter.join();
  }
  pauses.stop();

  std::ifstream file(folder.journalFile(p.app.documents.numberOf(pad)), std::ios::binary);
  const JournalReading read = decodeJournal({std::istreambuf_iterator<char>(file), {}});
  if (journal && (!read.journal || read.journal->text != pad.txtPad().Text())) {
    state.SkipWithError("the journal does not hold the text");
  }
  state.counters["window_ms"] = windowMs / static_cast<double>(state.iterations());
  state.counters["window_max_ms"] = windowMaxMs;
  state.counters["longest_pause_ms"] = pauses.longestMs();
  state.counters["bytes"] = static_cast<double>(encodeCp932(pad.txtPad().Text()).size());
  p.app.journal = &DocumentJournal::none();
}
}  // namespace

// journal 0: the same rounds without a journal, for the event loop's pauses on this machine alone.
BENCHMARK(BM_JournalWrite)
    ->ArgNames({"bytes", "journal"})
    ->ArgsProduct({{65000, 1 << 20, 10 << 20}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::runInOwnXServer(argc, argv); }
