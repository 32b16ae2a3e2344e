// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/browser.h"

#include "core/failure.h"
#include "core/messages.h"

namespace {

constexpr char16_t kSeparator = u'/';
constexpr char16_t kNoProgram[] = u"ファイルが見つかりません。";
constexpr int kNoProgramNumber = 53;
constexpr char16_t kStartsItself[] =
    u"ブラウザの設定がこのプログラム自身を起動します。ｵﾌﾟｼｮﾝのインターネット設定でWebブラウザを指定してください。";
constexpr int kStartsItselfNumber = 75;
// The desktop entry the package installs; a desktop that opens pages with it would start this program.
constexpr char16_t kOwnDesktopEntry[] = u"pelodek.desktop";
// Openers that hand the page on to another program, followed this many times at most.
constexpr int kMostHandOvers = 4;

std::u16string companionPage(const App& app, const char* name) { return fromUtf8((app.programFolder / name).string()); }

// Words separated by spaces; a double quote starts or ends a stretch in which spaces belong to the word.
std::vector<std::u16string> splitWords(const std::u16string& text) {
  std::vector<std::u16string> words;
  std::u16string word;
  bool inWord = false;
  bool quoted = false;
  for (const char16_t c : text) {
    if (c == u'"') {
      quoted = !quoted;
      // The quote alone already makes a word, so "" yields an empty argument instead of vanishing.
      inWord = true;
    } else if (c == u' ' && !quoted) {
      // Without this test, two spaces in a row would yield an empty word.
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

BrowserStart startWith(std::u16string program, const std::u16string& rest, const std::u16string& argument) {
  BrowserStart start{std::move(program), splitWords(rest)};
  // Added after the split, so spaces and quotes in it are left as they are.
  start.arguments.push_back(argument);
  return start;
}

[[noreturn]] void noProgram() { throw Failure(kNoProgramNumber, kNoProgram); }

// The program a desktop opener hands the page to, or "" for a program that opens it itself. sensible-browser
// runs $BROWSER, else the x-www-browser alternative; xdg-open runs the desktop's handler of HTML files.
std::u16string handedTo(Launcher& launcher, const std::u16string& opener) {
  if (opener == u"sensible-browser") {
    const std::u16string chosen = launcher.environment(u"BROWSER");
    return chosen.empty() ? u"x-www-browser" : chosen;
  }
  return {};
}

}  // namespace

std::u16string lastPathPart(const std::u16string& path) {
  std::u16string rest = path;
  if (!rest.empty() && rest.back() == kSeparator) rest.pop_back();
  const auto last = rest.rfind(kSeparator);
  return last == std::u16string::npos ? rest : rest.substr(last + 1);
}

BrowserStart splitBrowserCommand(Launcher& launcher, const std::u16string& browser, const std::u16string& argument) {
  if (!browser.empty() && browser.front() == u'"') {
    const auto close = browser.find(u'"', 1);
    if (close == std::u16string::npos) noProgram();
    const std::u16string program = browser.substr(1, close - 1);
    const std::u16string rest = browser.substr(close + 1);
    // Text glued to the closing quote, as in "/opt/run"x, is refused rather than taken as an
    // argument.
    if (!rest.empty() && rest.front() != u' ') noProgram();
    if (!launcher.isExecutable(program)) noProgram();
    return startWith(program, rest, argument);
  }
  if (launcher.isExecutable(browser)) return {browser, {argument}};
  // For "/opt/My Browser/run -n" the candidates are "/opt/My Browser/run", then "/opt/My".
  // Stopping at position 0 avoids an empty program name and keeps space - 1 from wrapping around.
  for (auto space = browser.rfind(u' '); space != std::u16string::npos && space > 0;
       space = browser.rfind(u' ', space - 1)) {
    const std::u16string program = browser.substr(0, space);
    if (launcher.isExecutable(program)) return startWith(program, browser.substr(space + 1), argument);
  }
  noProgram();
}

bool startsThisProgram(Launcher& launcher, const std::u16string& program) {
  const std::u16string own = launcher.ownProgram();
  std::u16string next = program;
  for (int k = 0; k < kMostHandOvers && !next.empty(); ++k) {
    const std::u16string path = launcher.resolvedPath(next);
    if (path.empty()) return false;
    if (path == own) return true;
    const std::u16string name = lastPathPart(path);
    if (name == u"xdg-open") return launcher.desktopHandler(u"text/html") == kOwnDesktopEntry;
    next = handedTo(launcher, name);
  }
  return false;
}

void runBrowser(App& app, const std::u16string& argument) {
  const BrowserStart start = splitBrowserCommand(app.launcher, app.settings.browser, argument);
  // A second window of this program over the first would look as if the page had not been shown at all.
  if (startsThisProgram(app.launcher, start.program)) throw Failure(kStartsItselfNumber, kStartsItself);
  app.launcher.startDetached(start.program, start.arguments);
}

void showColourSample(App& app) { runBrowser(app, companionPage(app, "PelodekCl.html")); }

void shwOnl(App& app) {
  const Document* document = app.documents.active(app.ui);
  if (!document) return;
  runBrowser(app, app.settings.siteUrl + lastPathPart(document->title()));
}

void openHtmlExamples(App& app) { runBrowser(app, companionPage(app, "PelodekEx.html")); }
