#include "net/browser.h"

#include "core/failure.h"
#include "core/messages.h"
#include "files/file_commands.h"

namespace {

constexpr char16_t kSeparator = u'/';
constexpr char16_t kOfflineQuestion[] = u"ｱｸﾃｨﾌﾞな文書を保存後、ｵﾌﾗｲﾝ表示を行います。";
constexpr char16_t kNoProgram[] = u"ファイルが見つかりません。";
constexpr int kNoProgramNumber = 53;

std::u16string companionPage(const App& app, const char* name) {
  return fromUtf8((app.programFolder / name).string());
}

}  // namespace

std::u16string lwrPrt(const std::u16string& path) {
  std::u16string rest = path;
  if (!rest.empty() && rest.back() == kSeparator) rest.pop_back();
  const auto last = rest.rfind(kSeparator);
  return last == std::u16string::npos ? rest : rest.substr(last + 1);
}

std::u16string getBrwCmd(const App& app, const std::u16string& argument) {
  return app.settings.strBrowser + u" " + argument;
}

BrowserStart splBrwCmd(Launcher& launcher, const std::u16string& browser, const std::u16string& argument) {
  if (launcher.isExecutable(browser)) return {browser, {argument}};
  for (auto space = browser.find(u' '); space != std::u16string::npos; space = browser.find(u' ', space + 1)) {
    const std::u16string program = browser.substr(0, space);
    if (!launcher.isExecutable(program)) continue;
    BrowserStart start{program, {}};
    const std::u16string rest = browser.substr(space + 1);
    std::size_t from = 0;
    while (from < rest.size()) {
      auto to = rest.find(u' ', from);
      if (to == std::u16string::npos) to = rest.size();
      if (to > from) start.arguments.push_back(rest.substr(from, to - from));
      from = to + 1;
    }
    start.arguments.push_back(argument);
    return start;
  }
  throw Failure(kNoProgramNumber, kNoProgram);
}

void runBrw(App& app, const std::u16string& argument) {
  const BrowserStart start = splBrwCmd(app.launcher, app.settings.strBrowser, argument);
  app.launcher.startDetached(start.program, start.arguments);
}

void shwClr(App& app) { runBrw(app, companionPage(app, "PelodekCl.html")); }

void shwOff(App& app) {
  if (!app.ui.activePad()) return;
  if (showMessage(app, kOfflineQuestion, MsgButtons::OkCancel) != MsgResult::Ok) return;
  // Whatever the save's outcome, the browser shows the file the title now names.
  savAsFil(app);
  if (PadWindow* pad = app.ui.activePad()) runBrw(app, pad->Caption());
}

void shwOnl(App& app) {
  PadWindow* pad = app.ui.activePad();
  if (!pad) return;
  runBrw(app, app.settings.strUrl + lwrPrt(pad->Caption()));
}

void openHtmlExamples(App& app) { runBrw(app, companionPage(app, "PelodekEx.html")); }
