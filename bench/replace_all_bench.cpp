// Replace all on a 1 MiB document with 100,000 matches, beside a plain single-pass replace of the same
// input. Run: build/bench/replace_all_bench
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/case_fold.h"
#include "core/memory_edit_buffer.h"
#include "edit/find_replace.h"
#include "ui/pad_editor.h"
#include "ui/scintilla_edit_buffer.h"

namespace {
constexpr size_t kSize = 1 << 20;
constexpr int kMatches = 100000;

// 100,000 matches spread evenly, the rest filler that never matches; mixed case when folding is tested.
std::u16string document(bool mixedCase) {
  const std::u16string spellings[] = {u"abc", u"ABC", u"aBc", u"Abc"};
  std::u16string text;
  text.reserve(kSize);
  for (int i = 0; i < kMatches; ++i) {
    text += mixedCase ? spellings[i % 4] : spellings[0];
    text += u" x<z>\r\n";
  }
  while (text.size() < kSize) text += u'.';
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
  if (b.length() != static_cast<int32_t>(kSize + kMatches * (f.strCnv.size() - f.strFnd.size())))
    state.SkipWithError("wrong number of replacements");
}

// The same on the document window's own text box.
void ConvAllEditor(benchmark::State& state) {
  const int intCase = static_cast<int>(state.range(0));
  PadEditor editor;
  ScintillaEditBuffer b(editor);
  convAllRounds(state, document(intCase == 0), findState(intCase), b);
}

}  // namespace

// Argument: intCase, 1 letters must match exactly, 0 case folded.
BENCHMARK(Yardstick)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvAllMemory)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvAllEditor)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
