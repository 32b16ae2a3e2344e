// One typed key in a shown document window, with the caret at the start or at the end of the document:
// a 65,000-byte page, 1 MiB and 10 MiB of the same page text (as UTF-16). Every round types a letter or
// removes it again with Backspace, so the document keeps its size; "paint" also lets the window repaint
// after each key. The text and the caret are checked at the end.
// Run: build/bench/typing_bench
#include <benchmark/benchmark.h>

#include "bench/support/pages.h"
#include "bench/support/shown_program.h"
#include "bench/support/windowed_main.h"
#include "bench/support/x_server.h"

namespace {

std::u16string document(int64_t size) {
  return size == 0 ? bench::makePage(65000) : bench::makeLongPage(static_cast<size_t>(size) << 19);
}

void BM_TypedKey(benchmark::State& state) {
  const bool atEnd = state.range(1) == 1;
  const bool paint = state.range(2) == 1;
  bench::ShownProgram p;
  const std::u16string text = document(state.range(0));
  frmPad& pad = p.newDocument(text);
  EditBuffer& b = pad.txtPad();
  const int32_t caret = atEnd ? b.length() : 0;
  b.setSelStart(caret);
  bench::ShownProgram::settle();
  PadEditor& editor = pad.editor();
  bool typed = false;
  for (auto _ : state) {
    QTest::keyClick(&editor, typed ? Qt::Key_Backspace : Qt::Key_X);
    typed = !typed;
    if (paint) QApplication::processEvents();
  }
  if (typed) QTest::keyClick(&editor, Qt::Key_Backspace);
  if (b.SelStart() != caret || b.length() != static_cast<int32_t>(text.size()) || b.Text() != text) {
    state.SkipWithError("the keys did not type and remove the letter");
  }
  state.counters["units"] = static_cast<double>(text.size());
}

}  // namespace

// size: 0 the 65,000-byte page, else MiB of UTF-16 text; caret: 0 start, 1 end; paint: 0 key only, 1 and repaint.
BENCHMARK(BM_TypedKey)
    ->ArgNames({"size", "caret", "paint"})
    ->ArgsProduct({{0, 1, 10}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::runInOwnXServer(argc, argv); }
