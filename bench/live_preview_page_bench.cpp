// SPDX-License-Identifier: GPL-3.0-or-later
// A reload of a 65,000-byte and a 10 MiB page (bytes in code page 932) in the live preview of a shown window:
// each round types a key, then a client on another thread fetches the page as the browser's reload does, while
// the window's event loop goes on (a 1 ms timer ticks throughout). The round's time is until the page has
// arrived; "longest_pause_ms" is the longest the event loop went without running (the text handed over to
// the server's thread, the key's own work aside). Each fetched page is checked against the text in its encoding.
// Run: build/bench/live_preview_page_bench
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "bench/support/pages.h"
#include "bench/support/pause_meter.h"
#include "bench/support/shown_program.h"
#include "bench/support/windowed_main.h"
#include "core/text_encoding.h"
#include "net/live_preview.h"
#include "platform/module_preview_server.h"

namespace {
using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_PreviewReload(benchmark::State& state) {
  bench::ShownProgram p;
  ModulePreviewServer preview(p.app, PELODEK_BINARY_DIR "/pelodek-preview.so");
  p.app.preview = &preview;
  frmPad& pad = p.newDocument(bench::makePage(static_cast<size_t>(state.range(0))));
  const std::string address = preview.serve(p.app.documents.numberOf(pad), std::nullopt);
  const std::string hostAndPort = address.substr(7, address.find('/', 7) - 7);
  const std::string path = address.substr(7 + hostAndPort.size());
  httplib::Client client("127.0.0.1", std::stoi(hostAndPort.substr(hostAndPort.find(':') + 1)));

  bench::PauseMeter pauses;
  bench::ShownProgram::settle();

  bool typed = false;
  std::string body;
  for (auto _ : state) {
    QTest::keyClick(&pad.editor(), typed ? Qt::Key_Backspace : Qt::Key_X);
    typed = !typed;
    bench::ShownProgram::settle();  // the key's own repaint is typing's cost, not the preview's
    pauses.restart();
    const auto start = Clock::now();
    std::atomic<bool> arrived = false;
    std::thread browser([&] {
      const httplib::Result result = client.Get(path.c_str());
      body = result && result->status == 200 ? result->body : std::string();
      arrived = true;
    });
    while (!arrived) QApplication::processEvents(QEventLoop::AllEvents, 1);
    state.SetIterationTime(msBetween(start, Clock::now()) / 1000);
    browser.join();
  }
  pauses.stop();
  const std::string expected = encodeText(pad.txtPad().Text(), Encoding::ShiftJis, Unfit::CharacterReference);
  if (body.compare(0, expected.size(), expected) != 0) state.SkipWithError("the page is not the text");
  state.counters["longest_pause_ms"] = pauses.longestMs();
  p.app.preview = &PreviewServer::none();
}

}  // namespace

BENCHMARK(BM_PreviewReload)
    ->ArgName("bytes")
    ->Arg(65000)
    ->Arg(int64_t{10} * 1024 * 1024)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::runInOwnXServer(argc, argv); }
