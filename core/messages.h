// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

#include "core/app.h"
#include "core/failure.h"

inline constexpr char16_t kAppTitle[] = u"Pelodek";

// A message box captioned with the program's title.
inline MsgResult showMessage(Ui& ui, const std::u16string& text, MsgButtons buttons = MsgButtons::Ok,
                             MsgIcon icon = MsgIcon::None) {
  return ui.messageBox(text, buttons, icon, kAppTitle);
}
inline MsgResult showMessage(App& app, const std::u16string& text, MsgButtons buttons = MsgButtons::Ok,
                             MsgIcon icon = MsgIcon::None) {
  return showMessage(app.ui, text, buttons, icon);
}

// An OK box captioned with the program's title, with work done while the user reads it (Ui::messageBoxWhile).
inline void showMessageWhile(App& app, const std::u16string& text, const std::function<void()>& work) {
  app.ui.messageBoxWhile(text, MsgButtons::Ok, MsgIcon::None, kAppTitle, work);
}

// The one failure handler of a routine: the failure's description directly followed by "(in routine)",
// and on the next line what it concerns, where it says.
inline void reportFailure(App& app, const Failure& f, const std::u16string& routine) {
  std::u16string text = f.description() + u"(in " + routine + u")";
  if (!f.subject().empty()) text += u"\r\n" + f.subject();
  showMessage(app, text);
}
