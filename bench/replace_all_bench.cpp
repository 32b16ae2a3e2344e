// Replace all on a 1 MiB document with 100,000 matches, beside a plain single-pass replace of the same
// input: on an in-memory buffer (the logic alone) and in the shown program's document window (the command
// alone; paint_ms is the repaint after it). Every run checks the replaced text.
// Run: build/bench/replace_all_bench
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/support/shown_program.h"
#include "bench/support/x_server.h"
#include "core/case_fold.h"
#include "core/memory_edit_buffer.h"
#include "edit/find_replace.h"

namespace {
constexpr size_t kSize = 1 << 20;
constexpr int kMatches = 100000;

// 100,000 matches spread evenly, one a line, then short lines of filler that never matches, 1 MiB units in
// all; mixed case when folding is tested.
std::u16string document(bool mixedCase) {
  const std::u16string spellings[] = {u"abc", u"ABC", u"aBc", u"Abc"};
  std::u16string text;
  text.reserve(kSize);
  for (int i = 0; i < kMatches; ++i) {
    text += mixedCase ? spellings[i % 4] : spellings[0];
    text += u" x<z>\r\n";
  }
  const std::u16string filler = std::u16string(62, u'.') + u"\r\n";
  while (text.size() + filler.size() <= kSize) text += filler;
  text.append(kSize - text.size(), u'.');
  return text;
}

FindState findState(int intCase) {
  FindState f;
  f.strFnd = u"abc";
  f.strCnv = u"<b>abc</b>";
  f.intCase = intCase;
  return f;
}

// The yardstick: one pass with find and append, folding a copy first where case does not count. The
// buffers are kept across runs, so it measures the pass alone and not the allocator.
void plainReplace(const std::u16string& text, const std::u16string& from, const std::u16string& to, bool fold,
                  std::u16string& folded, std::u16string& out) {
  if (fold) {
    folded.assign(text);
    for (char16_t& c : folded) c = upperUnit(c);
  }
  const std::u16string& haystack = fold ? folded : text;
  const std::u16string needle = fold ? toUpperUnits(from) : from;
  out.clear();
  size_t last = 0;
  for (size_t at = haystack.find(needle); at != std::u16string::npos; at = haystack.find(needle, last)) {
    out.append(text, last, at - last);
    out.append(to);
    last = at + needle.size();
  }
  out.append(text, last, std::u16string::npos);
}

// What replace all must give: every spelling of the match replaced.
std::u16string replaced(const std::u16string& text, const FindState& f) {
  std::u16string folded, out;
  plainReplace(text, f.strFnd, f.strCnv, f.intCase == 0, folded, out);
  return out;
}

void Yardstick(benchmark::State& state) {
  const int intCase = static_cast<int>(state.range(0));
  const std::u16string text = document(intCase == 0);
  const FindState f = findState(intCase);
  std::u16string folded, out;
  for (auto _ : state) {
    plainReplace(text, f.strFnd, f.strCnv, intCase == 0, folded, out);
    benchmark::DoNotOptimize(out.data());
  }
}

// Replace all on a buffer refilled with the document before each round.
void convAllRounds(benchmark::State& state, const std::u16string& text, const FindState& f, EditBuffer& b) {
  UndoRecord undo;
  for (auto _ : state) {
    state.PauseTiming();
    b.setText(text);
    state.ResumeTiming();
    convAll(f, b, undo);
    benchmark::DoNotOptimize(b.SelStart());
  }
}

void ConvAllMemory(benchmark::State& state) {
  const int intCase = static_cast<int>(state.range(0));
  const std::u16string text = document(intCase == 0);
  const FindState f = findState(intCase);
  MemoryEditBuffer b;
  convAllRounds(state, text, f, b);
  if (b.Text() != replaced(text, f)) state.SkipWithError("wrong text after replace all");
}

// The replace-all command on the active document of the shown program.
void ConvAllWindow(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int intCase = static_cast<int>(state.range(0));
  const std::u16string text = document(intCase == 0);
  const FindState f = findState(intCase);
  bench::ShownProgram p;
  frmPad& pad = p.newDocument(text);
  double paint = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pad.txtPad().setText(text);
    bench::ShownProgram::settle();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    cmdCnvAll_Click(p.app, f.strFnd, f.strCnv, f.intCase);
    const auto t1 = Clock::now();
    QApplication::processEvents();
    paint += std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  if (pad.txtPad().Text() != replaced(text, f)) state.SkipWithError("wrong text after replace all");
  state.counters["paint_ms"] = paint / static_cast<double>(state.iterations());
  p.app.registry.clearChanged(pad);
}

}  // namespace

// Argument: intCase, 1 letters must match exactly, 0 case folded.
BENCHMARK(Yardstick)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvAllMemory)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvAllWindow)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::XServer x;
  QApplication app(argc, argv);
  setUpJapaneseEnvironment(app);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
