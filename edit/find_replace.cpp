#include "edit/find_replace.h"

#include "core/case_fold.h"
#include "core/messages.h"
#include "core/usable_text.h"

namespace {

// The find text and the document text, both upper-cased unless case must match.
struct Folded {
  std::u16string F;
  std::u16string T;
};

Folded fold(const FindState& find, std::u16string text) {
  if (find.intCase == 1) return {find.strFnd, std::move(text)};
  return {toUpperUnits(find.strFnd), toUpperUnits(std::move(text))};
}

// 1-based: the smallest p >= s where F occurs in T, or 0.
int32_t forwardSearch(const Folded& f, int32_t s) {
  if (s < 1 || static_cast<size_t>(s) > f.T.size()) return 0;
  const size_t at = f.T.find(f.F, static_cast<size_t>(s - 1));
  return at == std::u16string::npos ? 0 : static_cast<int32_t>(at + 1);
}

// 1-based: the largest q <= s where F occurs in T (a match may reach past s), or 0. A part cut short by
// the end of T never equals F, so this is the last full occurrence starting at or before s.
int32_t backwardScan(const Folded& f, int32_t s) {
  if (s < 1) return 0;
  const size_t at = f.T.rfind(f.F, static_cast<size_t>(s - 1));
  return at == std::u16string::npos ? 0 : static_cast<int32_t>(at + 1);
}

void showNotFound(App& app) {
  showMessage(app, u"文字列 \"" + app.find.strFnd + u"\" が見つかりません", MsgButtons::Ok, MsgIcon::Critical);
}

void selectMatch(EditBuffer& b, int32_t p, const std::u16string& F) {
  b.setSelStart(p - 1);
  b.setSelLength(static_cast<int32_t>(F.size()));
}

EditBuffer* activeBuffer(App& app) {
  PadWindow* pad = app.ui.activePad();
  return pad ? &pad->txtPad() : nullptr;
}

// Copies the dialog's direction and case into the find state.
void takeOptions(App& app, int caseValue, bool upSelected) {
  app.find.intCase = caseValue;
  app.find.intFndDir = upSelected ? 0 : 1;
}

}  // namespace

void findIt(App& app, EditBuffer& b) {
  FindState& find = app.find;
  const Folded f = fold(find, b.Text());
  int32_t s = b.SelStart() + 1;
  int32_t p;
  if (find.intFndDir == 1) {
    if (!find.blnFndNew) ++s;
    p = forwardSearch(f, s);
  } else {
    if (!find.blnFndNew) --s;
    p = backwardScan(f, s);
  }
  if (p == 0) {
    showNotFound(app);
    return;
  }
  selectMatch(b, p, f.F);
  find.blnFndNew = false;
}

void convIt(App& app, EditBuffer& b) {
  const FindState& find = app.find;
  const Folded f = fold(find, b.Text());
  const int32_t s = b.SelStart() + 1;
  const int32_t p = find.intFndDir == 1 ? forwardSearch(f, s) : backwardScan(f, s);
  if (p == 0) {
    showNotFound(app);
    return;
  }
  selectMatch(b, p, f.F);
  if (UndoRecord* undo = app.documents.undoOf(b)) undo->snapshot(b);
  b.setSelText(find.strCnv);
  findIt(app, b);
}

// One pass over the text instead of a search and a replacement per match: the loop resumes right behind
// each inserted text, so what it searches is always an untouched rest of the original text, and its
// matches are the non-overlapping matches of the original from left to right. Only the stretch from the
// first match to the end of the last changes, so the buffer takes only that.
void convAll(const FindState& find, EditBuffer& b, UndoRecord& undo) {
  if (b.replaceEveryMatch(find.strFnd, find.strCnv, find.intCase == 0, undo)) return;
  undo.text = b.Text();
  const std::u16string& text = undo.text;
  const std::u16string F = find.intCase == 1 ? find.strFnd : toUpperUnits(find.strFnd);
  const std::u16string T = find.intCase == 1 ? std::u16string() : toUpperUnits(text);
  const std::u16string& haystack = find.intCase == 1 ? text : T;
  size_t at = F.empty() ? std::u16string::npos : haystack.find(F);
  if (at == std::u16string::npos) {
    undo.caret = b.SelStart();
    return;
  }
  const size_t first = at;
  std::u16string replaced;
  replaced.reserve(text.size() - first);
  size_t from = first;
  while (at != std::u16string::npos) {
    replaced.append(text, from, at - from);
    replaced.append(find.strCnv);
    from = at + F.size();
    at = haystack.find(F, from);
  }
  // The caret ends behind the last replacement.
  b.replaceRange(static_cast<int32_t>(first), static_cast<int32_t>(from), replaced);
  undo.caret = static_cast<int32_t>(first + replaced.size());
}

void findIt(App& app) {
  if (EditBuffer* b = activeBuffer(app)) findIt(app, *b);
}

void convIt(App& app) {
  if (EditBuffer* b = activeBuffer(app)) convIt(app, *b);
}

void convAll(App& app) {
  EditBuffer* b = activeBuffer(app);
  UndoRecord* undo = b ? app.documents.undoOf(*b) : nullptr;
  if (undo) convAll(app.find, *b, *undo);
}

void cmdFnd_Click(App& app, const std::u16string& findText, int caseValue, bool upSelected) {
  app.find.strFnd = findText;
  if (!isUsable(app.find.strFnd)) return;
  takeOptions(app, caseValue, upSelected);
  findIt(app);
}

void cmdCnv_Click(App& app, const std::u16string& findText, const std::u16string& replaceText, int caseValue,
                  bool upSelected) {
  app.find.strFnd = findText;
  app.find.strCnv = replaceText;
  if (!isUsable(app.find.strFnd)) return;
  takeOptions(app, caseValue, upSelected);
  convIt(app);
}

void cmdCnvAll_Click(App& app, const std::u16string& findText, const std::u16string& replaceText, int caseValue) {
  app.find.strFnd = findText;
  app.find.strCnv = replaceText;
  if (!isUsable(app.find.strFnd)) return;
  app.find.intCase = caseValue;
  convAll(app);
}

void txtStrFnd_Change(App& app) { app.find.blnFndNew = true; }
