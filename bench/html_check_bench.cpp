// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML check of a 65,000-byte page against the floor of libtidy alone parsing and diagnosing the same
// UTF-8 text (tidyParseBuffer and tidyRunDiagnostics, the options of the check, messages counted); the check
// also has the library repair its own tree, where the attributes are checked, and maps every message to its
// character with its Japanese text. Then the results panel filling its rows for the check of a page with
// more than 500 messages, in a shown window.
// Run: build/bench/html_check_bench (starts its own X server)
#include <benchmark/benchmark.h>
#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <QTreeWidget>
#include <chrono>
#include <climits>
#include <cstdio>

#include "bench/support/pages.h"
#include "bench/support/shown_program.h"
#include "bench/support/windowed_main.h"
#include "check/html_check.h"
#include "core/utf.h"
#include "platform/tidy/tidy_html_checker.h"
#include "ui/html_check_panel.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::u16string& page() {
  static const std::u16string p = bench::makePage(65000);
  return p;
}

// Mean seconds per iteration of the last run of each, for the ratio at the end.
double floorSeconds = 0;
double repairFloorSeconds = 0;
double checkSeconds = 0;

Bool TIDY_CALL countMessage(TidyMessage m) {
  if (tidyGetMessageLevel(m) < TidyDialogueSummary) ++*static_cast<size_t*>(tidyGetAppData(tidyGetMessageDoc(m)));
  return no;
}

// libtidy alone; with repair, also its repair of its own tree.
size_t tidyAlone(const std::string& utf8, bool repair) {
  size_t messages = 0;
  TidyDoc doc = tidyCreate();
  tidySetAppData(doc, &messages);
  tidySetMessageCallback(doc, countMessage);
  tidyOptSetValue(doc, TidyInCharEncoding, "utf8");
  tidyOptSetInt(doc, TidyShowErrors, INT_MAX);
  tidyOptSetBool(doc, TidyShowWarnings, yes);
  tidyOptSetBool(doc, TidyShowInfo, yes);
  TidyBuffer input;
  tidyBufInit(&input);
  tidyBufAttach(&input, reinterpret_cast<byte*>(const_cast<char*>(utf8.data())), static_cast<uint>(utf8.size()));
  tidyParseBuffer(doc, &input);
  if (repair) tidyCleanAndRepair(doc);
  tidyRunDiagnostics(doc);
  tidyBufDetach(&input);
  tidyRelease(doc);
  return messages;
}

template <typename Run>
void measure(benchmark::State& state, double& mean, Run run) {
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    run();
    total += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  mean = total / static_cast<double>(state.iterations());
}

void BM_TidyFloor(benchmark::State& state) {
  const std::string utf8 = toUtf8(page());
  size_t messages = 0;
  measure(state, floorSeconds, [&] { messages = tidyAlone(utf8, false); });
  if (messages == 0) state.SkipWithError("the page gave no messages");
  state.counters["messages"] = static_cast<double>(messages);
}
BENCHMARK(BM_TidyFloor)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_TidyFloorWithRepair(benchmark::State& state) {
  const std::string utf8 = toUtf8(page());
  size_t messages = 0;
  measure(state, repairFloorSeconds, [&] { messages = tidyAlone(utf8, true); });
  state.counters["messages"] = static_cast<double>(messages);
}
BENCHMARK(BM_TidyFloorWithRepair)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_HtmlCheck(benchmark::State& state) {
  TidyHtmlChecker checker;
  size_t messages = 0;
  measure(state, checkSeconds, [&] {
    const std::optional<HtmlCheckReport> report = checkHtml(checker, page(), SIZE_MAX);
    messages = report ? report->problems.size() + report->omitted : 0;
  });
  // The check must report every message the library gives with the same work.
  if (messages != tidyAlone(toUtf8(page()), true)) state.SkipWithError("the check lost or made up messages");
  state.counters["messages"] = static_cast<double>(messages);
}
BENCHMARK(BM_HtmlCheck)->Unit(benchmark::kMillisecond)->MinTime(2);

// The panel taking a report of the limit's 500 rows and one more, in a shown window, painted.
void BM_PanelFill500(benchmark::State& state) {
  bench::ShownProgram program;
  TidyHtmlChecker checker;
  program.app.htmlChecker = &checker;
  std::u16string faulty = u"<!DOCTYPE html>\r\n<html><head><title>t</title></head><body>\r\n";
  for (int i = 0; i < 600; ++i) faulty += u"<p>行</span></p>\r\n";
  faulty += u"</body></html>\r\n";
  frmPad& pad = program.newDocument(faulty);
  const std::optional<HtmlCheckReport> report = checkHtml(checker, faulty);
  program.mainWindow.showHtmlCheck(pad, *report);  // the dock is made once, as at the first check
  bench::ShownProgram::settle();
  HtmlCheckPanel& panel = *program.mainWindow.htmlCheckPanel();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    panel.showReport(pad, *report);
    panel.repaint();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  if (panel.rows()->topLevelItemCount() != static_cast<int>(kHtmlCheckLimit) + 1) state.SkipWithError("rows lost");
  state.counters["rows"] = panel.rows()->topLevelItemCount();
}
BENCHMARK(BM_PanelFill500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  const int result = bench::runInOwnXServer(argc, argv);
  if (floorSeconds > 0 && checkSeconds > 0) {
    std::printf("check / floor (parse + diagnostics): %.2f\n", checkSeconds / floorSeconds);
    if (repairFloorSeconds > 0) std::printf("check / floor with the repair: %.2f\n", checkSeconds / repairFloorSeconds);
  }
  return result;
}
