// SPDX-License-Identifier: GPL-3.0-or-later
// One typed key in a shown document window, with the caret at the start or at the end of the document:
// a 65,000-byte page, 1 MiB and 10 MiB of the same page text (as UTF-16). Every round types a letter or
// removes it again with Backspace, so the document keeps its size; "paint" also lets the window repaint
// after each key. The text and the caret are checked at the end.
// Run: build/bench/typing_bench
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>

#include <bit>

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

// The yardstick: the same keys into a bare shown QScintilla editor with the HTML colouring, holding the
// same text, and none of the program's code.
void BM_TypedKeyYardstick(benchmark::State& state) {
  const bool atEnd = state.range(1) == 1;
  const bool paint = state.range(2) == 1;
  const std::string text = toUtf8(document(state.range(0)));
  QsciScintilla editor;
  editor.setUtf8(true);
  editor.setLexer(new QsciLexerHTML(&editor));
  // As in the program's editor: shown annotations make Scintilla work out a height for every line added.
  editor.SendScintilla(QsciScintillaBase::SCI_ANNOTATIONSETVISIBLE, QsciScintillaBase::ANNOTATION_HIDDEN);
  editor.resize(1000, 700);
  editor.show();
  if (!QTest::qWaitForWindowExposed(&editor)) std::abort();
  editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, text.c_str());
  const long caret = atEnd ? static_cast<long>(text.size()) : 0;
  editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(caret));
  editor.setFocus();
  bench::ShownProgram::settle();
  bool typed = false;
  for (auto _ : state) {
    QTest::keyClick(&editor, typed ? Qt::Key_Backspace : Qt::Key_X);
    typed = !typed;
    if (paint) QApplication::processEvents();
  }
  if (typed) QTest::keyClick(&editor, Qt::Key_Backspace);
  const auto length = static_cast<size_t>(editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
  const auto* bytes = std::bit_cast<const char*>(editor.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  if (editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS) != caret || std::string_view(bytes, length) != text) {
    state.SkipWithError("the keys did not type and remove the letter");
  }
}

void typedKeyCases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"size", "caret", "paint"})->ArgsProduct({{0, 1, 10}, {0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
}

}  // namespace

// size: 0 the 65,000-byte page, else MiB of UTF-16 text; caret: 0 start, 1 end; paint: 0 key only, 1 and repaint.
BENCHMARK(BM_TypedKeyYardstick)->Apply(typedKeyCases);
BENCHMARK(BM_TypedKey)->Apply(typedKeyCases);

int main(int argc, char** argv) {
  std::vector<bench::Yardstick> pairs;
  for (const char* size : {"0", "1", "10"}) {
    for (const char* caret : {"0", "1"}) {
      for (const char* paint : {"0", "1"}) {
        const std::string args = std::string("/size:") + size + "/caret:" + caret + "/paint:" + paint;
        pairs.push_back({"BM_TypedKey" + args, "BM_TypedKeyYardstick" + args});
      }
    }
  }
  return bench::runInOwnXServer(argc, argv, pairs);
}
