// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving a document file at the size limit: 65,000 bytes of Japanese HTML in code page 932.
#include <benchmark/benchmark.h>

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/support/shown_program.h"
#include "bench/support/windowed_main.h"
#include "bench/support/x_server.h"
#include "core/code_page.h"
#include "core/settings.h"
#include "core/utf.h"
#include "files/document_file.h"
#include "files/file_commands.h"
#include "ui/menu_table.h"

namespace {
struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelodek-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// A page of size bytes in code page 932 (the largest that opens unless the limit is lifted, by default) and,
// made beside them, its text.
struct Page {
  std::string bytes;
  std::u16string text;
};
Page largestPage(size_t size = kDefaultMaxOpenBytes) {
  const std::u16string line = u"<P>日本語のテキストと ASCII text、①ｶﾅ～</P>\r\n";
  const std::string encoded = encodeCp932(line);
  Page page;
  while (page.bytes.size() + encoded.size() <= size) {
    page.bytes += encoded;
    page.text += line;
  }
  const size_t rest = size - page.bytes.size();
  page.bytes.append(rest, 'x');
  page.text.append(rest, u'x');
  return page;
}

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_OpenDocumentFile(benchmark::State& state) {
  Folder folder;
  const auto file = folder.path / "page.html";
  const auto size = static_cast<size_t>(state.range(0));
  const Page page = largestPage(size);
  std::ofstream(file, std::ios::binary) << page.bytes;
  const std::u16string path = fromUtf8(file.string());
  const FileFormat cp932CrLf{};
  for (auto _ : state) {
    const std::optional<DocumentText> read = readDocumentFile(path, 0);
    if (!read || read->text != page.text || read->format != cp932CrLf) {
      state.SkipWithError("the text read differs from the page");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_OpenDocumentFile)->Arg(65000)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

// Includes the flush to disk that makes the save safe.
void BM_SaveDocumentFile(benchmark::State& state) {
  Folder folder;
  const auto file = folder.path / "page.html";
  const std::u16string path = fromUtf8(file.string());
  const auto size = static_cast<size_t>(state.range(0));
  const Page page = largestPage(size);
  for (auto _ : state) writeDocumentFile(path, page.text, FileFormat{});
  if (fileBytes(file) != page.bytes) state.SkipWithError("the saved file differs from the page");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_SaveDocumentFile)->Arg(65000)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

// The open command into the shown program, and the save command from the document it opened; the
// figure is the command alone. first_paint_ms is the wait from the command's end until the document has
// been painted; cold_open_ms and cold_paint_ms are the same for the first open in the process, the one that
// pays for the first use of the window's fonts and of the busy pointer. The function runs several times in
// the process, and each run reports that one open.
class PaintSeen : public QObject {
 public:
  bool seen = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) seen = true;
    return false;
  }
};

// Lets the window work until viewport has been painted; returns that moment.
std::chrono::steady_clock::time_point painted(QWidget& viewport) {
  PaintSeen paint;
  viewport.installEventFilter(&paint);
  while (!paint.seen) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  viewport.removeEventFilter(&paint);
  return std::chrono::steady_clock::now();
}

void BM_OpenAndSaveInTheProgram(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  bench::ShownProgram p;
  const auto file = p.folder.path / "page.html";
  const Page page = largestPage(static_cast<size_t>(state.range(1)));
  std::ofstream(file, std::ios::binary) << page.bytes;
  const std::u16string path = fromUtf8(file.string());
  const std::u16string& text = page.text;
  const bool save = state.range(0) == 1;
  p.app.settings.maxOpenBytes = 0;
  double paint = 0;
  static double coldOpen = -1;
  static double coldPaint = -1;
  // The first open comes once the program has done what it does while idle after its start, as a user's
  // does.
  bench::ShownProgram::settle();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    opnFil(p.app, path);
    if (save) prcFil(p.app, FileCommand::Save);
    const auto t1 = Clock::now();
    state.PauseTiming();
    frmPad& pad = p.activePad();
    const auto t2 = painted(*pad.editor().viewport());
    paint += ms(t1, t2);
    if (coldOpen < 0) {
      coldOpen = ms(t0, t1);
      coldPaint = ms(t1, t2);
    }
    if (pad.txtPad().Text() != text) {
      state.SkipWithError("the document does not hold the file's text");
      return;
    }
    prcFil(p.app, FileCommand::Close);
    bench::ShownProgram::settle();
    state.ResumeTiming();
  }
  if (save) {
    if (fileBytes(file) != page.bytes) state.SkipWithError("the saved file differs from the page");
  }
  state.counters["first_paint_ms"] = paint / static_cast<double>(state.iterations());
  state.counters["cold_open_ms"] = coldOpen;
  state.counters["cold_paint_ms"] = coldPaint;
}

QList<QMenu*> menusTitled(std::span<const MenuDefinition> definitions, QWidget& parent) {
  QList<QMenu*> menus;
  for (const MenuDefinition& d : definitions) {
    menus << new QMenu(QString::fromStdU16String(d.title), &parent);
    menus.back()->addAction(QStringLiteral("x"));
  }
  return menus;
}

// The yardstick for the open command: what the user sees of an open done with bare Qt and QScintilla
// widgets and none of the program's code. The busy pointer, the file read, its bytes into an editor built
// and measured ahead (as the program's waiting one is), that window shown, activated and focused, and the
// menu bar swapped from the main window's menus to a document's, with the pointer over the window. The
// page goes in undecoded, so this is less than the program's work. first_paint_ms as for the program.
void BM_OpenYardstick(benchmark::State& state) {
  Folder folder;
  const auto file = folder.path / "page.html";
  const std::string page = largestPage().bytes;
  std::ofstream(file, std::ios::binary) << page;
  QMainWindow window;
  auto* area = new QMdiArea;
  window.setCentralWidget(area);
  const QList<QMenu*> mainMenus = menusTitled(::mainMenus(), window);
  const QList<QMenu*> documentMenus = menusTitled(padMenus(), window);
  const auto showMenus = [&](const QList<QMenu*>& menus) {
    window.menuBar()->clear();
    for (QMenu* menu : menus) window.menuBar()->addMenu(menu);
  };
  showMenus(mainMenus);
  window.resize(1000, 750);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::abort();
  QCursor::setPos(window.geometry().center());
  bench::ShownProgram::settle();
  double paint = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* sub = new QMdiSubWindow;
    auto* editor = new QsciScintilla;
    editor->setUtf8(true);
    editor->setLexer(new QsciLexerHTML(editor));
    sub->setWidget(editor);
    area->addSubWindow(sub);
    sub->resize(640, 320);
    editor->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_DEFAULT, "x");
    bench::ShownProgram::settle();
    state.ResumeTiming();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    editor->SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, bytes.c_str());
    sub->show();
    area->setActiveSubWindow(sub);
    editor->setFocus();
    sub->setWindowTitle(QString::fromStdString(file.string()));
    showMenus(documentMenus);
    QApplication::restoreOverrideCursor();
    const auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    paint += std::chrono::duration<double, std::milli>(painted(*editor->viewport()) - t1).count();
    if (editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) != static_cast<long>(page.size())) {
      state.SkipWithError("the editor does not hold the page");
      return;
    }
    bench::ShownProgram::settle();
    delete sub;
    showMenus(mainMenus);
    bench::ShownProgram::settle();
    state.ResumeTiming();
  }
  state.counters["first_paint_ms"] = paint / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenYardstick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndSaveInTheProgram)
    ->ArgNames({"save", "bytes"})
    ->ArgsProduct({{0, 1}, {65000, 10 << 20}})
    ->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  return bench::runInOwnXServer(argc, argv, {{"BM_OpenAndSaveInTheProgram/save:0/bytes:65000", "BM_OpenYardstick"}});
}
