// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/startup.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/messages.h"
#include "core/reported.h"
#include "core/settings_keys.h"
#include "core/settings_reader.h"
#include "core/usable_text.h"
#include "core/utf.h"
#include "files/file_commands.h"
#include "files/inplace_copy.h"
#include "files/leftover_copies_notice.h"
#include "files/save_question.h"

namespace {
constexpr char16_t kNoCopyFolder[] =
    u"上書き保存の写しを置くﾌｫﾙﾀﾞを使えません。写しはﾍﾟｰｼﾞと同じﾌｫﾙﾀﾞか一時ﾌｫﾙﾀﾞに置きます。"
    u"保存の途中で異常終了したとき、次の起動では写しを示せません。\r\n";

// Back to the folder that was current when the program last closed, if it is still there.
void restoreLastFolder(App& app) {
  const std::u16string stored = settings_keys::kLastFolder.read(app.store);
  if (stored.empty()) return;
  const std::filesystem::path folder(toUtf8(stored));
  if (folder.filename() == "..") return;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  std::filesystem::current_path(folder, ec);
}

bool namesAFile(const std::u16string& text) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(toUtf8(text), ec));
}

// The arguments joined with single spaces name the file, as a name with spaces is passed in pieces. When
// they name nothing and some argument names a file of its own, each argument is opened, in order, and
// each that cannot be says so itself.
void openCommandLine(App& app, const std::vector<std::u16string>& arguments, const std::u16string& joined) {
  if (arguments.size() > 1 && !namesAFile(joined) && std::any_of(arguments.begin(), arguments.end(), namesAFile)) {
    for (const std::u16string& argument : arguments) {
      if (isUsable(argument)) quietly([&] { opnFil(app, argument); });
    }
    return;
  }
  opnFil(app, joined);
}
}  // namespace

void frmMDI_Load(App& app, const std::vector<std::u16string>& arguments) {
  std::u16string commandLine;
  for (size_t i = 0; i < arguments.size(); ++i) commandLine += (i == 0 ? u"" : u" ") + arguments[i];
  quietly([&] { app.documents.reset(); });
  quietly([&] { readSettings(app); });
  quietly([&] { app.ui.setDocumentButtonsVisible(false); });
  // Said before the user works with the defaults instead, not when the program ends.
  quietly([&] {
    if (const std::u16string why = app.store.unusable(); !why.empty()) showMessage(app, why);
  });
  // Before the command-line file, which then opens as the active document. Without a journal the copies
  // of unfinished writes in place are at least named.
  quietly([&] {
    if (!app.journal->offerLeftovers()) tellOfLeftoverInPlaceCopies(app);
  });
  quietly([&] {
    if (const std::u16string why = inPlaceCopyFolderProblem(); !why.empty()) showMessage(app, kNoCopyFolder + why);
  });
  if (isUsable(commandLine)) {
    quietly([&] { openCommandLine(app, arguments, commandLine); });
  } else {
    quietly([&] { restoreLastFolder(app); });
  }
}

bool frmMDI_QueryUnload(App& app) {
  // Every document is asked before any is unloaded; one refusal keeps them all.
  bool goesOn = true;
  app.documents.forEachOpen([&](Document& r) { goesOn = goesOn && frmPad_QueryUnload(app, *r.window); });
  return goesOn;
}

void frmMDI_Unload(App& app) {
  // A store found unusable at start is left exactly as it was; the user was told then.
  if (!app.store.unusable().empty()) return;
  try {
    settings_keys::kLastFolder.save(app.store, fromUtf8(std::filesystem::current_path().string()));
  } catch (const Failure& f) {
    reportFailure(app, f, u"MDIForm_Unload");
  } catch (const std::exception&) {
    reportFailure(app, Failure(u"現在のフォルダを保存できません。"), u"MDIForm_Unload");
  }
}
