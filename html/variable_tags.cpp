/*
 * Moves the four X and Y tag texts between the dialog and the settings in memory, and on OK also
 * writes them to the store.
 */
#include "html/variable_tags.h"

#include "core/failure.h"
#include "core/messages.h"
#include "core/settings_keys.h"

VariableTags currentVariableTags(const App& app) {
  const Settings& s = app.settings;
  return {s.strTagX1, s.strTagX2, s.strTagY1, s.strTagY2};
}

void confirmVariableTags(App& app, const VariableTags& typed) {
  Settings& s = app.settings;
  s.strTagX1 = typed.x1;
  s.strTagX2 = typed.x2;
  s.strTagY1 = typed.y1;
  s.strTagY2 = typed.y2;
  // The saves run one by one, so a failure at the second leaves the last two unwritten.
  try {
    settings_keys::kTagX1.save(app.store, s.strTagX1);
    settings_keys::kTagX2.save(app.store, s.strTagX2);
    settings_keys::kTagY1.save(app.store, s.strTagY1);
    settings_keys::kTagY2.save(app.store, s.strTagY2);
  } catch (const Failure& f) {
    reportFailure(app, f, u"cmdOk_Click");
  }
}
