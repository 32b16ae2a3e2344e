// Opening and saving a document file at the size limit: 65,000 bytes of Japanese HTML in code page 932.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/code_page.h"
#include "core/utf.h"
#include "files/document_file.h"
#include "files/file_commands.h"
#include "platform/module_ftp_client.h"
#include "platform/process_launcher.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_printer.h"
#include "platform/qt_settings_store.h"
#include "commands/commands.h"
#include "ui/frm_mdi.h"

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

// A page of the largest size that opens.
std::string largestPage() {
  const std::string line = encodeCp932(u"<P>日本語のテキストと ASCII text、①ｶﾅ～</P>\r\n");
  std::string page;
  while (page.size() + line.size() <= kMaxOpenBytes) page += line;
  page.append(kMaxOpenBytes - page.size(), 'x');
  return page;
}

void BM_OpenDocumentFile(benchmark::State& state) {
  Folder folder;
  const auto file = folder.path / "page.html";
  std::ofstream(file, std::ios::binary) << largestPage();
  const std::u16string path = fromUtf8(file.string());
  for (auto _ : state) benchmark::DoNotOptimize(readDocumentFile(path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMaxOpenBytes));
}
BENCHMARK(BM_OpenDocumentFile)->Unit(benchmark::kMicrosecond);

// Includes the flush to disk that makes the save safe.
void BM_SaveDocumentFile(benchmark::State& state) {
  Folder folder;
  const std::u16string path = fromUtf8((folder.path / "page.html").string());
  const std::u16string text = decodeCp932(largestPage());
  for (auto _ : state) writeDocumentFile(path, text, FileFormat{});
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMaxOpenBytes));
}
BENCHMARK(BM_SaveDocumentFile)->Unit(benchmark::kMicrosecond);

// The whole open command into a real document window, and the save command from it.
void BM_OpenAndSaveInTheProgram(benchmark::State& state) {
  Folder folder;
  const auto file = folder.path / "page.html";
  std::ofstream(file, std::ios::binary) << largestPage();
  frmMDI mainWindow;
  QtSettingsStore store(folder.path / "Pelodek.conf", folder.path / "key");
  QtClipboard clipboard;
  QtPrinter printer((folder.path / "out.pdf").string());
  ProcessLauncher launcher;
  ModuleFtpClient ftp(ModuleFtpClient::defaultModule());
  App app({mainWindow, store, clipboard, printer, launcher, ftp});
  LogicCommands commands(app);
  mainWindow.attach(app, commands);
  const bool save = state.range(0) == 1;
  for (auto _ : state) {
    opnFil(app, fromUtf8(file.string()));
    if (save) prcFil(app, 2);
    state.PauseTiming();
    prcFil(app, 5);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenAndSaveInTheProgram)->ArgName("save")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
