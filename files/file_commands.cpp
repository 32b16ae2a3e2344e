// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_commands.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/busy_guard.h"
#include "core/messages.h"
#include "core/reported.h"
#include "core/usable_text.h"
#include "core/utf.h"
#include "files/document_file.h"
#include "files/encoding_commands.h"
#include "files/html_template.h"

namespace {
const std::vector<FileFilter> kFileFilters = {
    {u"HTMLﾌｧｲﾙ(*.html;*.htm)", {u"*.html", u"*.htm"}},
    {u"ﾃｷｽﾄﾌｧｲﾙ(*.txt)", {u"*.txt"}},
    {u"全てのﾌｧｲﾙ(*.*)", {u"*.*"}},
};
constexpr int32_t kPrintMarginTwips = 1200;

// A relative path is taken against the current folder now: the file dialog moves that folder later, and
// the file is what save, preview and upload use. "." is dropped; ".." is left to the file system,
// which knows where a linked folder's parent is.
std::filesystem::path absoluteDocumentPath(const std::u16string& path) {
  std::filesystem::path given(toUtf8(path));
  if (given.is_absolute()) return given;
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(given, ec);
  if (ec) return given;
  const bool climbs = std::find(given.begin(), given.end(), "..") != given.end();
  if (!climbs) return full.lexically_normal();
  const std::filesystem::path folder = std::filesystem::canonical(full.parent_path(), ec);
  return ec ? full : folder / full.filename();
}

// A document in a freshly loaded window with its text, as new and open leave it. The window is shown
// before it is filled: filled while hidden, before it was laid out, the box showed the page from its
// second line.
Document& showDocument(App& app, std::optional<std::filesystem::path> file, const std::u16string& text,
                       const FileFormat& format) {
  Document& document = app.documents.open(app.ui, std::move(file), format);
  PadWindow& pad = *document.window;
  EditBuffer& box = pad.txtPad();
  box.setText(text);
  app.documents.clearChanged(pad);
  // Reading the text back costs as much as a tenth of the open.
  document.undo = UndoRecord{holdsAsGiven(text) ? text : box.Text(), 0};
  app.ui.setDocumentButtonsVisible(true);
  return document;
}

void newFile(App& app) { showDocument(app, std::nullopt, htmlTemplate(), FileFormat{}); }

}  // namespace

int32_t openRecoveredDocument(App& app, const std::u16string& path, const DocumentText& document, int32_t caret) {
  std::optional<std::filesystem::path> file;
  if (!path.empty()) file = toUtf8(path);
  Document& recovered = showDocument(app, std::move(file), document.text, document.format);
  app.documents.markChanged(*recovered.window);
  recovered.window->txtPad().setSelStart(caret);
  return recovered.number;
}

namespace {
void printFile(App& app) {
  PadWindow* pad = app.ui.activePad();
  if (!pad) return;
  const EditorFont font = pad->textFont();
  EditBuffer* focused = app.ui.focusedBuffer();
  const std::u16string text = focused ? focused->Text() : pad->txtPad().Text();
  app.printer.printText(PrintFont{font.name, font.size, font.bold, font.italic}, kPrintMarginTwips, text);
}

// Empty on Cancel.
std::u16string askFileName(App& app, const char16_t* routine, const std::u16string& offered, bool save) {
  std::optional<std::u16string> chosen;
  runReported(app, routine, [&] {
    CommonDialog& dialog = app.ui.cmDialog();
    chosen = save ? dialog.ShowSave(kFileFilters, offered) : dialog.ShowOpen(kFileFilters);
  });
  return chosen.value_or(u"");
}
}  // namespace

void prcFil(App& app, FileCommand command) {
  runReported(app, u"prcFil", [&] {
    using enum FileCommand;
    switch (command) {
      case New: newFile(app); break;
      case Open: {
        const std::u16string path = getOpnNam(app);
        if (isUsable(path)) opnFil(app, path);
        break;
      }
      case Save:
        if (const Document* document = app.documents.active(app.ui)) {
          if (document->hasFile())
            savFil(app);
          else
            savAsFil(app);
        }
        break;
      case SaveAs: savAsFil(app); break;
      case Print: printFile(app); break;
      case Close:
        if (PadWindow* pad = app.ui.activePad()) app.ui.requestClosePad(*pad);
        break;
      case Exit: app.ui.requestCloseMain(); break;
      default: break;
    }
  });
}

void opnFil(App& app, const std::u16string& path) {
  try {
    // The file is read before any window exists: one that cannot be read leaves no window titled
    // with its path, whose save would overwrite the file with nothing.
    BusyGuard busy(app.ui, BusyScope::Screen);
    std::filesystem::path file = absoluteDocumentPath(path);
    const std::optional<DocumentText> document = readDocumentFile(pathText(file), app.settings.maxOpenBytes);
    if (!document) {
      busy.done();
      showMessage(app, kTooLarge + (u"\r\n" + pathText(file)));
      return;
    }
    showDocument(app, std::move(file), document->text, document->format);
  } catch (const std::exception& e) {
    reportFailure(app, asFailure(e), u"opnFil");
  }
}

void savFil(App& app) { saveActiveDocument(app, nullptr); }

void savAsFil(App& app) {
  runReported(app, u"savAsFil", [&] {
    Document* document = app.documents.active(app.ui);
    if (!document) return;
    const std::u16string path = getSavNam(app, document->title());
    if (!isUsable(path)) return;
    app.documents.setFile(*document, absoluteDocumentPath(path));
    savFil(app);
  });
}

std::u16string getOpnNam(App& app) { return askFileName(app, u"getOpnNam", u"", false); }

std::u16string getSavNam(App& app, const std::u16string& name) { return askFileName(app, u"getSavNam", name, true); }
