// SPDX-License-Identifier: GPL-3.0-or-later
// Replace all on a document of 65,000, 1 Mi or 10 Mi units with a match every 10.5 units (100,000 in 1 MiB), beside a
// plain single-pass replace of the same input: on an in-memory buffer (the logic alone) and in the shown program's
// document window (the command alone; paint_ms is the repaint after it). ScintillaTakesTheText is the floor under the
// window's figure: a bare editor taking the replaced text. Every run checks the replaced text. Run:
// build/bench/replace_all_bench
#include <benchmark/benchmark.h>

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QTest>
#include <bit>

#include "bench/support/ratio_reporter.h"
#include "bench/support/shown_program.h"
#include "bench/support/x_server.h"
#include "core/case_fold.h"
#include "core/memory_edit_buffer.h"
#include "core/utf.h"
#include "edit/find_replace.h"

namespace {
constexpr size_t kUnitsPerMatch = (1 << 20) / 100000;

// Matches spread evenly, one a line, then short lines of filler that never matches, size units in all;
// mixed case when folding is tested. With a replacement, each match is written as that instead: what replace
// all must make of the document.
std::u16string document(bool mixedCase, size_t size, std::u16string_view replacement = {}) {
  const std::u16string spellings[] = {u"abc", u"ABC", u"aBc", u"Abc"};
  const std::u16string rest = u" x<z>\r\n";
  std::u16string text;
  text.reserve(2 * size);
  const size_t matches = size / kUnitsPerMatch;
  size_t length = 0;  // of the document before any replacement
  for (size_t i = 0; i < matches; ++i) {
    const std::u16string& match = mixedCase ? spellings[i % 4] : spellings[0];
    text += replacement.empty() ? std::u16string_view(match) : replacement;
    text += rest;
    length += match.size() + rest.size();
  }
  const std::u16string filler = std::u16string(62, u'.') + u"\r\n";
  for (; length + filler.size() <= size; length += filler.size()) text += filler;
  text.append(size - length, u'.');
  return text;
}

FindState findState(bool matchCase) {
  FindState f;
  f.text = u"abc";
  f.replacement = u"<b>abc</b>";
  f.matchCase = matchCase;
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
std::u16string replaced(bool matchCase, size_t size) {
  return document(!matchCase, size, findState(matchCase).replacement);
}

void Yardstick(benchmark::State& state) {
  const bool matchCase = state.range(0) == 1;
  const std::u16string text = document(!matchCase, static_cast<size_t>(state.range(1)));
  const FindState f = findState(matchCase);
  std::u16string folded, out;
  for (auto _ : state) {
    plainReplace(text, f.text, f.replacement, !matchCase, folded, out);
    benchmark::DoNotOptimize(out.data());
  }
  if (out != replaced(matchCase, static_cast<size_t>(state.range(1))))
    state.SkipWithError("wrong text after the plain replace");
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
  const bool matchCase = state.range(0) == 1;
  const std::u16string text = document(!matchCase, static_cast<size_t>(state.range(1)));
  const FindState f = findState(matchCase);
  MemoryEditBuffer b;
  convAllRounds(state, text, f, b);
  if (b.Text() != replaced(matchCase, static_cast<size_t>(state.range(1))))
    state.SkipWithError("wrong text after replace all");
}

// The replace-all command on the active document of the shown program.
void ConvAllWindow(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const bool matchCase = state.range(0) == 1;
  const std::u16string text = document(!matchCase, static_cast<size_t>(state.range(1)));
  const FindState f = findState(matchCase);
  bench::ShownProgram p;
  frmPad& pad = p.newDocument(text);
  double paint = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pad.txtPad().setText(text);
    bench::ShownProgram::settle();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    cmdCnvAll_Click(p.app, p.features.find, f.text, f.replacement, f.matchCase);
    const auto t1 = Clock::now();
    QApplication::processEvents();
    paint += std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  if (pad.txtPad().Text() != replaced(matchCase, static_cast<size_t>(state.range(1))))
    state.SkipWithError("wrong text after replace all");
  state.counters["paint_ms"] = paint / static_cast<double>(state.iterations());
  p.app.documents.clearChanged(pad);
}

// The floor under ConvAllWindow: a bare shown QScintilla editor, with undo and change notices off, taking
// the replaced text's bytes in place of the document's as replace all hands them over, in 64 KiB pieces
// into room made ahead. The text is made before the timing starts.
void ScintillaTakesTheText(benchmark::State& state) {
  const std::u16string text = document(false, static_cast<size_t>(state.range(0)));
  const std::string before = toUtf8(text);
  const std::string after = toUtf8(replaced(1, static_cast<size_t>(state.range(0))));
  QsciScintilla editor;
  editor.setUtf8(true);
  editor.setLexer(new QsciLexerHTML(&editor));
  editor.resize(800, 600);
  editor.show();
  if (!QTest::qWaitForWindowExposed(&editor)) std::abort();
  editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
  editor.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
  // As in the program's editor: shown annotations make Scintilla work out a height for every line added.
  editor.SendScintilla(QsciScintillaBase::SCI_ANNOTATIONSETVISIBLE, QsciScintillaBase::ANNOTATION_HIDDEN);
  constexpr size_t kPiece = 1 << 16;
  for (auto _ : state) {
    state.PauseTiming();
    editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, before.c_str());
    bench::ShownProgram::settle();
    state.ResumeTiming();
    editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor.SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(after.size()));
    for (size_t at = 0; at < after.size(); at += kPiece) {
      const size_t n = std::min(kPiece, after.size() - at);
      editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(n), after.c_str() + at);
    }
  }
  const auto length = static_cast<size_t>(editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
  const auto* bytes = std::bit_cast<const char*>(editor.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  if (std::string_view(bytes, length) != after) state.SkipWithError("the editor does not hold the replaced text");
}

}  // namespace

// Arguments: case, 1 letters must match exactly, 0 case folded; the document's length in units.
void sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"case", "units"})->ArgsProduct({{1, 0}, {65000, 1 << 20, 10 << 20}})->Unit(benchmark::kMillisecond);
}
BENCHMARK(Yardstick)->Apply(sizes);
BENCHMARK(ConvAllMemory)->Apply(sizes);
BENCHMARK(ScintillaTakesTheText)
    ->ArgName("units")
    ->Arg(65000)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ConvAllWindow)->Apply(sizes)->UseManualTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::XServer x;
  QApplication app(argc, argv);
  setUpJapaneseEnvironment(app);
  std::vector<bench::Yardstick> pairs;
  for (const std::string units : {"65000", "1048576", "10485760"}) {
    for (const std::string matchCase : {"1", "0"}) {
      const std::string args = "/case:" + matchCase + "/units:" + units;
      pairs.push_back({"ConvAllMemory" + args, "Yardstick" + args});
      pairs.push_back({"ConvAllWindow" + args + "/manual_time", "ScintillaTakesTheText/units:" + units});
    }
  }
  return bench::runWithRatios(pairs);
}
