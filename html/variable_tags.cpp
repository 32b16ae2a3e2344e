// SPDX-License-Identifier: GPL-3.0-or-later
#include "html/variable_tags.h"

#include "core/failure.h"
#include "core/messages.h"
#include "core/settings_keys.h"

// Carries the four variable tag texts between the dialog, the settings in memory and the store.
// The values are listed in the order of the struct's fields, x1 to y2, so the two must change
// together.
VariableTags currentVariableTags(const App& app) {
  const Settings& s = app.settings;
  return {s.tagXPrefix, s.tagXSuffix, s.tagYPrefix, s.tagYSuffix};
}

void confirmVariableTags(App& app, const VariableTags& typed) {
  Settings& s = app.settings;
  s.tagXPrefix = typed.x1;
  s.tagXSuffix = typed.x2;
  s.tagYPrefix = typed.y1;
  s.tagYSuffix = typed.y2;
  try {
    // The first save that throws skips those after it.
    settings_keys::kTagX1.save(app.store, s.tagXPrefix);
    settings_keys::kTagX2.save(app.store, s.tagXSuffix);
    settings_keys::kTagY1.save(app.store, s.tagYPrefix);
    settings_keys::kTagY2.save(app.store, s.tagYSuffix);
  } catch (const Failure& f) {
    reportFailure(app, f, u"cmdOk_Click");
  }
}
