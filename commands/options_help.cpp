// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/options_help.h"

#include "core/font_size_text.h"
#include "core/reported.h"
#include "core/settings_keys.h"
#include "core/utf.h"
#include "net/browser.h"

namespace {
void chooseFont(App& app) {
  const std::optional<EditorFont> font = app.ui.cmDialog().ShowFont(app.editorFont);
  // No font came back from the dialog: the editor font and the stored settings stay as they are.
  if (!font) return;
  const EditorFont& chosen = *font;
  // The four fields are taken over one by one before anything is stored, so if a save below
  // throws, the new font is already in use for this run.
  app.editorFont.name = chosen.name;
  app.editorFont.size = chosen.size;
  app.editorFont.bold = chosen.bold;
  app.editorFont.italic = chosen.italic;
  // Only the name and the size are stored here; bold and italic change just the font in memory.
  settings_keys::kFontName.save(app.store, app.editorFont.name);
  settings_keys::kFontSize.save(app.store, formatFontSize(app.editorFont.size));
}
}  // namespace

void prcOpt(App& app, PadWindow* form, OptionCommand command) {
  runReported(app, u"prcOpt", [&] {
    using enum OptionCommand;
    switch (command) {
      case Toolbar: {
        // The new state is the opposite of what the window shows now, so no separate flag has to
        // be kept in step.
        const bool visible = !app.ui.toolbarVisible();
        app.ui.setToolbarVisible(visible);
        app.ui.setToolbarChecked(form, visible);
        break;
      }
      case InternetSettings: app.ui.showDialog(Dialog::Net); break;
      case VariableTags: app.ui.showDialog(Dialog::Tag); break;
      case Font: chooseFont(app); break;
      default: break;
    }
  });
}

void prcHlp(App& app, HelpCommand command) {
  runReported(app, u"prcHlp", [&] {
    switch (command) {
      case HelpCommand::HtmlExamples: openHtmlExamples(app); break;
      case HelpCommand::Version: app.ui.showDialog(Dialog::Ver); break;
      default: break;
    }
  });
}

std::u16string versionText(int major, int minor) {
  const std::u16string minorText = toDecimal(minor);
  // A one-digit minor version gets a leading zero: 1 and 5 give "Ver 1.05", 1 and 12 give "Ver
  // 1.12".
  return u"Ver " + toDecimal(major) + u"." + (minorText.size() < 2 ? u"0" + minorText : minorText);
}
