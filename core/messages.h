#pragma once
#include <string>

#include "core/app.h"
#include "core/failure.h"

inline constexpr char16_t kAppTitle[] = u"Pelodek";

// A message box captioned with the program's title.
inline MsgResult showMessage(App& app, const std::u16string& text, MsgButtons buttons = MsgButtons::Ok,
                             MsgIcon icon = MsgIcon::None) {
  return app.ui.messageBox(text, buttons, icon, kAppTitle);
}

// The one failure handler of a routine: the failure's description directly followed by "(in routine)".
inline void reportFailure(App& app, const Failure& f, const std::u16string& routine) {
  showMessage(app, f.description() + u"(in " + routine + u")");
}
