#include "commands/options_help.h"

#include "core/font_size_text.h"
#include "core/reported.h"
#include "core/settings_keys.h"
#include "core/utf.h"
#include "net/browser.h"

namespace {
// List screen and printer fonts; no effects group, so neither underline nor colour can be chosen.
constexpr int kFontDialogFlags = 3;

void chooseFont(App& app) {
  CommonDialog& dialog = app.ui.cmDialog();
  dialog.Flags = kFontDialogFlags;
  EditorFont chosen = app.editorFont;
  dialog.ShowFont(chosen);
  app.editorFont.name = chosen.name;
  app.editorFont.size = chosen.size;
  app.editorFont.bold = chosen.bold;
  app.editorFont.italic = chosen.italic;
  settings_keys::kFontName.save(app.store, app.editorFont.name);
  settings_keys::kFontSize.save(app.store, formatFontSize(app.editorFont.size));
}
}  // namespace

void prcOpt(App& app, PadWindow* form, int index) {
  runReported(app, u"prcOpt", [&] {
    switch (index) {
      case 0: {
        const bool visible = !app.ui.toolbarVisible();
        app.ui.setToolbarVisible(visible);
        app.ui.setToolbarChecked(form, visible);
        break;
      }
      case 1: app.ui.showDialog(Dialog::Net); break;
      case 2: app.ui.showDialog(Dialog::Tag); break;
      case 3: chooseFont(app); break;
      default: break;
    }
  });
}

void prcHlp(App& app, int index) {
  runReported(app, u"prcHlp", [&] {
    if (index == 1) openHtmlExamples(app);
    if (index == 2) app.ui.showDialog(Dialog::Ver);
  });
}

std::u16string versionText(int major, int minor) {
  const std::u16string minorText = toDecimal(minor);
  return u"Ver " + toDecimal(major) + u"." + (minorText.size() < 2 ? u"0" + minorText : minorText);
}
