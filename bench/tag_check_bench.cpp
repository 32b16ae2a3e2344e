// SPDX-License-Identifier: GPL-3.0-or-later
// The tag check and the stripping on generated pages: a 65,000-byte page with about 5,000 tags checked
// against the shipped tag pair file (42 pairs), the same page twice as long, and 10 MiB; the check's worst case,
// every DIV nested in the one before. Each runs on in-memory buffers (the logic alone) and in the shown
// program's document window, where the text is read from the editor and the scratch box is filled and
// shown behind the result. Two spans are timed in the window:
// - BM_prcChkWindow, BM_prcChkNestedWindow: every message box answered the moment it has been painted,
//   from the start message's first paint until the result message has been painted with the scratch box
//   painted behind it: the whole wait of a user who answers at once.
// - BM_prcChkWindowUntilResult, BM_prcChkNestedWindowUntilResult: the start message read as a user reads
//   it, the program left idle with the box on screen and OK clicked 80 ms after its first paint (not
//   counted); from that click until the scratch box has been painted with the reduced copy, the result
//   message not shown yet. closing_ms is the click until the start box is hidden, after_closing_ms the
//   rest: what the check leaves for after the answer, and the scratch box shown and painted.
// Run: build/bench/tag_check_bench
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QMainWindow>
#include <filesystem>

#include "bench/support/pages.h"
#include "bench/support/shown_program.h"
#include "bench/support/windowed_main.h"
#include "bench/support/x_server.h"
#include "check/tag_check.h"
#include "commands/commands.h"
#include "core/app.h"
#include "core/code_page.h"
#include "core/memory_edit_buffer.h"
#include "core/messages.h"
#include "ui/scratch_box.h"

namespace {
constexpr char16_t kStartMessage[] = u"簡易文法ﾁｪｯｸを始めます";

class BenchPad : public PadWindow {
 public:
  void setCaption(const std::u16string&) override {}
  EditBuffer& txtPad() override { return pad; }
  EditorFont textFont() const override { return {}; }
  EditBuffer& txtChk() override { return chk; }
  void show() override {}
  void setChkVisible(bool) override {}
  MemoryEditBuffer pad;
  MemoryEditBuffer chk;
};

class BenchUi : public Ui {
 public:
  PadWindow* activePad() override { return &pad; }
  EditBuffer* focusedBuffer() override { return &pad.pad; }
  void focusPad(PadWindow&) override {}
  void focusBuffer(EditBuffer&) override {}
  PadWindow& loadPad(int32_t) override { return pad; }
  void setDocumentButtonsVisible(bool) override {}
  bool toolbarVisible() const override { return true; }
  void setToolbarVisible(bool) override {}
  void setToolbarChecked(PadWindow*, bool) override {}
  MsgResult messageBox(const std::u16string& text, MsgButtons, MsgIcon, const std::u16string&) override {
    last = text;
    return MsgResult::Ok;
  }
  void setBusy(bool, BusyScope) override {}
  void runInBackground(const std::u16string&, TransferProgress&, std::function<void()> work,
                       std::function<void()> done) override {
    work();
    done();
  }
  void onWindowThread(const std::function<void()>& work) override { work(); }
  void showDialog(Dialog) override {}
  void closeDialog(Dialog) override {}
  void showFindDialog(const FindDialogValues&) override {}
  void requestClosePad(PadWindow&) override {}
  void requestCloseMain() override {}
  CommonDialog& cmDialog() override { std::abort(); }
  std::vector<RecoveryChoice> askRecovery(const std::vector<RecoveryOffer>&) override { return {}; }
  void showHtmlCheck(PadWindow&, HtmlCheckReport) override {}
  void goToNextHtmlProblem(PadWindow&) override {}
  BenchPad pad;
  std::u16string last;
};

struct NoStore : SettingsStore {
  std::u16string get(const std::u16string&, const std::u16string&, const std::u16string& d) override { return d; }
  void save(const std::u16string&, const std::u16string&, const std::u16string&) override {}
  std::u16string getProtected(const std::u16string&, const std::u16string&, const std::u16string& d) override {
    return d;
  }
  void saveProtected(const std::u16string&, const std::u16string&, const std::u16string&) override {}
};
struct NoClipboard : Clipboard {
  std::optional<std::u16string> text() override { return std::nullopt; }
  void setText(const std::u16string&) override {}
};
struct NoPrinter : Printer {
  void printText(const PrintFont&, int32_t, const std::u16string&) override {}
};
struct NoLauncher : Launcher {
  void startDetached(const std::u16string&, const std::vector<std::u16string>&) override {}
  bool isExecutable(const std::u16string&) override { return false; }
  std::u16string resolvedPath(const std::u16string&) override { return {}; }
  std::u16string ownProgram() override { return {}; }
  std::u16string environment(const std::u16string&) override { return {}; }
  std::u16string desktopHandler(const std::u16string&) override { return {}; }
};
struct NoFtp : FtpClient {
  UploadResult upload(const UploadRequest&, UploadSession&) override { return {UploadStep::Open, 0}; }
};

constexpr char16_t kPassed[] = u"問題ないようです ～(^o^)～";

std::u16string nestedDivs(int64_t n) {
  std::u16string page;
  for (int64_t i = 0; i < n; ++i) page += u"<DIV>";
  page += u"x";
  for (int64_t i = 0; i < n; ++i) page += u"</DIV>";
  return page;
}

// What the stripping must leave: every span from < to the next > gone.
std::u16string stripped(const std::u16string& page) {
  std::u16string out;
  bool inTag = false;
  for (char16_t c : page) {
    if (c == u'<') inTag = true;
    if (!inTag) out += c;
    if (c == u'>') inTag = false;
  }
  return out;
}

struct Program {
  BenchUi ui;
  NoStore store;
  NoClipboard clipboard;
  NoPrinter printer;
  NoLauncher launcher;
  NoFtp ftp;
  App app{Services{ui, store, clipboard, printer, launcher, ftp}, PELODEK_BINARY_DIR};
  TagLists tagLists;
};

void BM_prcChk(benchmark::State& state) {
  Program p;
  const std::u16string page = bench::makePage(static_cast<size_t>(state.range(0)));
  p.ui.pad.pad.setText(page);
  for (auto _ : state) prcChk(p.app, p.tagLists);
  if (p.ui.last != kPassed) state.SkipWithError("the page did not pass");
  state.counters["bytes"] = static_cast<double>(encodeCp932(page).size());
  state.counters["tags"] = static_cast<double>(std::count(page.begin(), page.end(), u'<'));
  state.counters["pairs"] = static_cast<double>(p.tagLists.opening.size());
}
BENCHMARK(BM_prcChk)->Arg(65000)->Arg(130000)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_prcChkNested(benchmark::State& state) {
  Program p;
  const std::u16string page = nestedDivs(state.range(0));
  p.ui.pad.pad.setText(page);
  for (auto _ : state) prcChk(p.app, p.tagLists);
  if (p.ui.last != kPassed) state.SkipWithError("the page did not pass");
  state.counters["bytes"] = static_cast<double>(page.size());
}
BENCHMARK(BM_prcChkNested)->Arg(5900)->Arg(11800)->Unit(benchmark::kMillisecond);

void BM_delPair(benchmark::State& state) {
  Program p;
  const std::u16string page = bench::makePage(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    p.ui.pad.pad.setText(page);
    state.ResumeTiming();
    delPair(p.app, u"<", u">");
  }
  if (p.ui.pad.pad.Text() != stripped(page)) state.SkipWithError("wrong text after the stripping");
}
BENCHMARK(BM_delPair)->Arg(65000)->Arg(130000)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// The span a check in the window is timed over.
enum class Span {
  // From the start message's first paint, answered at once, until its last message has been shown with
  // the scratch box painted behind it: what the user waits for.
  Whole,
  // From the click on the start message's OK, after the user has read it, until the scratch box has been
  // painted with the reduced copy, the result message not shown yet.
  UntilResult,
};

// The check in the shown program; the text is read from the editor. Each check starts with the window at
// rest, as a user's does: the repaint after the last one is not counted in the next.
void checkInTheWindow(benchmark::State& state, const std::u16string& page, Span span) {
  Program logic;
  logic.ui.pad.pad.setText(page);
  prcChk(logic.app, logic.tagLists);
  const std::u16string reduced = logic.ui.pad.chk.Text();
  bench::ShownProgram p;
  frmPad& pad = p.newDocument(page);
  bench::MessageBoxAnswerer answerer;
  answerer.waitFor = &pad.scratchBox();
  if (span == Span::UntilResult) answerer.firstBoxRead = std::chrono::milliseconds(80);
  // Of the span until the result: the start message closing, and the rest after it.
  double closing = 0;
  double afterClosing = 0;
  for (auto _ : state) {
    bench::ShownProgram::settle();
    answerer.clear();
    p.commands.imgTol_Click(ToolCommand::TagCheck);
    if (answerer.shownAt.size() != 2 || answerer.lastText != QString::fromStdU16String(kPassed)) {
      state.SkipWithError("the page did not pass");
      return;
    }
    auto start = answerer.paintedAt[0];
    auto end = answerer.shownAt[1];
    if (span == Span::UntilResult) {
      const auto before =
          std::find_if(answerer.paints.begin(), answerer.paints.end(),
                       [](const bench::MessageBoxAnswerer::Paint& paint) { return paint.boxesShown == 1; });
      if (before == answerer.paints.end() || pad.scratchBox().buffer().Text() != reduced) {
        state.SkipWithError("the scratch box was not painted with the reduced copy before the result message");
        return;
      }
      start = answerer.shownAt[0];
      end = before->doneAt;
      if (answerer.hiddenAt.empty()) {
        state.SkipWithError("the start message was not hidden");
        return;
      }
      closing += std::chrono::duration<double, std::milli>(answerer.hiddenAt[0] - answerer.shownAt[0]).count();
      afterClosing += std::chrono::duration<double, std::milli>(end - answerer.hiddenAt[0]).count();
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  if (pad.txtPad().Text() != page) state.SkipWithError("the check changed the document");
  state.counters["units"] = static_cast<double>(page.size());
  if (span == Span::UntilResult) {
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["closing_ms"] = closing / iterations;
    state.counters["after_closing_ms"] = afterClosing / iterations;
  }
}

// What the message boxes alone cost of that: the first answered to the second shown, nothing between.
void BM_TwoMessagesAlone(benchmark::State& state) {
  bench::ShownProgram p;
  p.newDocument(bench::makePage(65000));
  bench::MessageBoxAnswerer answerer;
  for (auto _ : state) {
    answerer.clear();
    showMessage(p.app, kStartMessage);
    showMessage(p.app, kPassed);
    if (answerer.shownAt.size() != 2 || answerer.lastText != QString::fromStdU16String(kPassed)) {
      state.SkipWithError("the messages were not shown");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(answerer.shownAt[1] - answerer.shownAt[0]).count());
  }
}
BENCHMARK(BM_TwoMessagesAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

// The yardstick for closing_ms: a bare QMessageBox, modal over a bare shown main window, read and clicked as
// the start message is; from the click until the box is hidden.
void BM_MessageBoxClosingYardstick(benchmark::State& state) {
  QMainWindow window;
  window.setCentralWidget(new QsciScintilla);
  window.resize(1000, 750);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::abort();
  bench::MessageBoxAnswerer answerer;
  answerer.firstBoxRead = std::chrono::milliseconds(80);
  for (auto _ : state) {
    bench::ShownProgram::settle();
    answerer.clear();
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdU16String(kAppTitle), QString::fromStdU16String(kStartMessage),
                    QMessageBox::Ok, &window);
    box.exec();
    if (answerer.shownAt.size() != 1 || answerer.hiddenAt.size() != 1) {
      state.SkipWithError("the box was not answered and hidden");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(answerer.hiddenAt[0] - answerer.shownAt[0]).count());
  }
}
BENCHMARK(BM_MessageBoxClosingYardstick)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_prcChkWindow(benchmark::State& state) {
  checkInTheWindow(state, bench::makePage(static_cast<size_t>(state.range(0))), Span::Whole);
}
BENCHMARK(BM_prcChkWindow)->Arg(65000)->Arg(130000)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_prcChkWindowUntilResult(benchmark::State& state) {
  checkInTheWindow(state, bench::makePage(static_cast<size_t>(state.range(0))), Span::UntilResult);
}
BENCHMARK(BM_prcChkWindowUntilResult)
    ->Arg(65000)
    ->Arg(130000)
    ->Arg(10 << 20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_prcChkNestedWindow(benchmark::State& state) {
  checkInTheWindow(state, nestedDivs(state.range(0)), Span::Whole);
}
BENCHMARK(BM_prcChkNestedWindow)->Arg(5900)->Arg(11800)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_prcChkNestedWindowUntilResult(benchmark::State& state) {
  checkInTheWindow(state, nestedDivs(state.range(0)), Span::UntilResult);
}
BENCHMARK(BM_prcChkNestedWindowUntilResult)->Arg(5900)->Arg(11800)->UseManualTime()->Unit(benchmark::kMillisecond);

// The stripping tool button in the shown program, the command alone; paint_ms is the repaint after it.
void BM_delPairWindow(benchmark::State& state) {
  bench::ShownProgram p;
  const std::u16string page = bench::makePage(static_cast<size_t>(state.range(0)));
  frmPad& pad = p.newDocument(page);
  double paint = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pad.txtPad().setText(page);
    bench::ShownProgram::settle();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    p.commands.imgTol_Click(ToolCommand::StripTags);
    const auto t1 = std::chrono::steady_clock::now();
    QApplication::processEvents();
    paint += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  if (pad.txtPad().Text() != stripped(page)) state.SkipWithError("wrong text after the stripping");
  state.counters["paint_ms"] = paint / static_cast<double>(state.iterations());
}
BENCHMARK(BM_delPairWindow)->Arg(65000)->Arg(130000)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The start message's closing inside the check, beside a bare box's.
  return bench::runInOwnXServer(argc, argv,
                                {{"BM_prcChkWindowUntilResult/65000/manual_time",
                                  "BM_MessageBoxClosingYardstick/manual_time", "closing_ms", "closing_ratio"},
                                 {"BM_prcChkWindowUntilResult/130000/manual_time",
                                  "BM_MessageBoxClosingYardstick/manual_time", "closing_ms", "closing_ratio"}});
}
