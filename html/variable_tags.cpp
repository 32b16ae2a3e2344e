#include "html/variable_tags.h"

#include "core/failure.h"
#include "core/messages.h"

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
  try {
    app.store.save(u"VariableTag", u"TagX1", s.strTagX1);
    app.store.save(u"VariableTag", u"TagX2", s.strTagX2);
    app.store.save(u"VariableTag", u"TagY1", s.strTagY1);
    app.store.save(u"VariableTag", u"TagY2", s.strTagY2);
  } catch (const Failure& f) {
    reportFailure(app, f, u"cmdOk_Click");
  }
}
