// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing the selection and reading the whole text of a 1 MiB document, in memory and in the editor widget.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "core/memory_edit_buffer.h"
#include "ui/editor/pad_editor.h"
#include "ui/editor/scintilla_edit_buffer.h"

namespace {
// About 1 MiB of UTF-16 text: Japanese and ASCII lines with CR LF.
std::u16string megabyteDocument() {
  const std::u16string line = u"<P>日本語のテキストと ASCII text が混ざった行です。</P>\r\n";
  std::u16string text;
  while (text.size() * 2 < (1u << 20)) text += line;
  return text;
}

template <typename Buffer>
void replaceSelection(benchmark::State& state, Buffer& b) {
  const std::u16string text = megabyteDocument();
  b.setText(text);
  const int32_t middle = b.length() / 2;
  for (auto _ : state) {
    b.setSelStart(middle);
    b.setSelLength(3);
    // Same length in and out, so the line under the caret keeps its size from one round to the next.
    b.setSelText(b.SelText() == u"ABC" ? u"xyz" : u"ABC");
  }
  const std::u16string now = b.Text();
  const std::u16string in = now.substr(static_cast<size_t>(middle), 3);
  if (now.size() != text.size() || (in != u"ABC" && in != u"xyz") || b.SelStart() != middle + 3 ||
      now.compare(0, static_cast<size_t>(middle), text, 0, static_cast<size_t>(middle)) != 0) {
    state.SkipWithError("the replacements did not land in the middle");
  }
}

template <typename Buffer>
void readText(benchmark::State& state, Buffer& b) {
  const std::u16string text = megabyteDocument();
  b.setText(text);
  std::u16string read;
  for (auto _ : state) read = b.Text();
  if (read != text) state.SkipWithError("the text read differs from the text set");
}

void BM_MemoryReplaceSelection(benchmark::State& state) {
  MemoryEditBuffer b;
  replaceSelection(state, b);
}
void BM_ScintillaReplaceSelection(benchmark::State& state) {
  PadEditor editor;
  ScintillaEditBuffer b(editor);
  replaceSelection(state, b);
}
void BM_MemoryReadText(benchmark::State& state) {
  MemoryEditBuffer b;
  readText(state, b);
}
void BM_ScintillaReadText(benchmark::State& state) {
  PadEditor editor;
  ScintillaEditBuffer b(editor);
  readText(state, b);
}
}  // namespace

BENCHMARK(BM_MemoryReplaceSelection);
BENCHMARK(BM_ScintillaReplaceSelection);
BENCHMARK(BM_MemoryReadText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScintillaReadText)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
