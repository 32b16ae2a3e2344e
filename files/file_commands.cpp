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
constexpr char16_t kTooLarge[] = u"ﾌｧｲﾙが大きすぎるため、開くことができません。";
constexpr char16_t kUntitled[] = u"無題";
constexpr int32_t kPrintMarginTwips = 1200;

// A relative path is taken against the current folder now: the file dialog moves that folder later, and
// the title is what save, preview and upload use. "." is dropped; ".." is left to the file system,
// which knows where a linked folder's parent is.
std::u16string absoluteDocumentPath(const std::u16string& path) {
  const std::filesystem::path given(toUtf8(path));
  if (given.is_absolute()) return path;
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(given, ec);
  if (ec) return path;
  const bool climbs = std::find(given.begin(), given.end(), "..") != given.end();
  if (!climbs) return fromUtf8(full.lexically_normal().string());
  const std::filesystem::path folder = std::filesystem::canonical(full.parent_path(), ec);
  return fromUtf8(ec ? full.string() : (folder / full.filename()).string());
}

// Puts a freshly loaded window into slot n with its title and text, as new and open leave it.
void showDocument(App& app, int32_t n, const std::u16string& caption, const std::u16string& text,
                  const FileFormat& format) {
  // Known before the window shows, so the status bar shows it from the start.
  app.registry.record(n)->format = format;
  PadWindow& pad = app.ui.loadPad(n);
  app.registry.attach(n, pad);
  // Shown first: filled while hidden, before it was laid out, the box showed the page from its second line.
  // Titled once shown: the window's title bar elides its title again at each step of the show.
  pad.show();
  pad.setCaption(caption);
  EditBuffer& box = pad.txtPad();
  box.setText(text);
  DocumentRecord& record = *app.registry.record(n);
  record.changed = false;
  // Reading the text back costs as much as a tenth of the open.
  record.undo = UndoRecord{holdsAsGiven(text) ? text : box.Text(), 0};
  app.ui.setDocumentButtonsVisible(true);
}

// A number handed out by getPadNo whose window never came is free again.
void releaseSlot(App& app, int32_t n) {
  if (!app.registry.window(n)) app.registry.release(n);
}

void newFile(App& app) {
  const int32_t n = app.registry.getPadNo();
  try {
    showDocument(app, n, kUntitled + (u"_" + toDecimal(n)), htmlTemplate(), FileFormat{});
  } catch (...) {
    releaseSlot(app, n);
    throw;
  }
}

}  // namespace

int32_t openRecoveredDocument(App& app, const std::u16string& path, const DocumentText& document, int32_t caret) {
  const int32_t n = app.registry.getPadNo();
  try {
    showDocument(app, n, path.empty() ? kUntitled + (u"_" + toDecimal(n)) : path, document.text, document.format);
  } catch (...) {
    releaseSlot(app, n);
    throw;
  }
  DocumentRecord& record = *app.registry.record(n);
  record.changed = true;
  record.window->txtPad().setSelStart(caret);
  return n;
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
        if (PadWindow* pad = app.ui.activePad()) {
          if (pad->Caption().starts_with(kUntitled))
            savAsFil(app);
          else
            savFil(app);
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
    const std::u16string title = absoluteDocumentPath(path);
    const std::optional<DocumentText> document = readDocumentFile(title, app.settings.maxOpenBytes);
    if (!document) {
      busy.done();
      showMessage(app, kTooLarge + (u"\r\n" + title));
      return;
    }
    const int32_t n = app.registry.getPadNo();
    try {
      showDocument(app, n, title, document->text, document->format);
    } catch (...) {
      releaseSlot(app, n);
      throw;
    }
  } catch (const std::exception& e) {
    reportFailure(app, asFailure(e), u"opnFil");
  }
}

void savFil(App& app) { saveActiveDocument(app, nullptr); }

void savAsFil(App& app) {
  runReported(app, u"savAsFil", [&] {
    PadWindow* pad = app.ui.activePad();
    if (!pad) return;
    const std::u16string path = getSavNam(app, pad->Caption());
    if (!isUsable(path)) return;
    pad->setCaption(path);
    savFil(app);
  });
}

std::u16string getOpnNam(App& app) { return askFileName(app, u"getOpnNam", u"", false); }

std::u16string getSavNam(App& app, const std::u16string& name) { return askFileName(app, u"getSavNam", name, true); }
