// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit/find_replace.h"

#include "core/case_fold.h"
#include "core/messages.h"
#include "core/usable_text.h"

namespace {

// The find text and the document text, both upper-cased unless case must match.
struct Folded {
  std::u16string findText;
  std::u16string text;
};

Folded fold(const FindState& find, std::u16string text) {
  if (find.matchCase) return {find.text, std::move(text)};
  return {toUpperUnits(find.text), toUpperUnits(std::move(text))};
}

// 1-based: the smallest p >= s where the find text occurs in the text, or 0.
int32_t forwardSearch(const Folded& f, int32_t s) {
  if (s < 1 || static_cast<size_t>(s) > f.text.size()) return 0;
  const size_t at = f.text.find(f.findText, static_cast<size_t>(s - 1));
  return at == std::u16string::npos ? 0 : static_cast<int32_t>(at + 1);
}

// 1-based: the largest q <= s where the find text occurs in the text (a match may reach past s), or 0. A
// part cut short by the end of the text never equals the find text, so this is the last full occurrence
// starting at or before s.
int32_t backwardScan(const Folded& f, int32_t s) {
  if (s < 1) return 0;
  const size_t at = f.text.rfind(f.findText, static_cast<size_t>(s - 1));
  return at == std::u16string::npos ? 0 : static_cast<int32_t>(at + 1);
}

void showNotFound(Ui& ui, const FindState& find) {
  showMessage(ui, u"文字列 \"" + find.text + u"\" が見つかりません", MsgButtons::Ok, MsgIcon::Critical);
}

void selectMatch(EditBuffer& b, int32_t p, const std::u16string& findText) {
  b.setSelStart(p - 1);
  b.setSelLength(static_cast<int32_t>(findText.size()));
}

EditBuffer* activeBuffer(Ui& ui) {
  PadWindow* pad = ui.activePad();
  return pad ? &pad->txtPad() : nullptr;
}

// Copies the dialog's direction and case into the find state.
void takeOptions(FindState& find, bool matchCase, bool upSelected) {
  find.matchCase = matchCase;
  find.direction = upSelected ? FindDirection::Up : FindDirection::Down;
}

}  // namespace

void findIt(Ui& ui, FindState& find, EditBuffer& b) {
  const Folded f = fold(find, b.Text());
  int32_t s = b.SelStart() + 1;
  int32_t p;
  if (find.direction == FindDirection::Down) {
    if (!find.textChanged) ++s;
    p = forwardSearch(f, s);
  } else {
    if (!find.textChanged) --s;
    p = backwardScan(f, s);
  }
  if (p == 0) {
    showNotFound(ui, find);
    return;
  }
  selectMatch(b, p, f.findText);
  find.textChanged = false;
}

void convIt(App& app, FindState& find, EditBuffer& b) {
  const Folded f = fold(find, b.Text());
  const int32_t s = b.SelStart() + 1;
  const int32_t p = find.direction == FindDirection::Down ? forwardSearch(f, s) : backwardScan(f, s);
  if (p == 0) {
    showNotFound(app.ui, find);
    return;
  }
  selectMatch(b, p, f.findText);
  if (UndoRecord* undo = app.documents.undoOf(b)) undo->snapshot(b);
  b.setSelText(find.replacement);
  findIt(app.ui, find, b);
}

// One pass over the text instead of a search and a replacement per match: the loop resumes right behind
// each inserted text, so what it searches is always an untouched rest of the original text, and its
// matches are the non-overlapping matches of the original from left to right. Only the stretch from the
// first match to the end of the last changes, so the buffer takes only that.
void convAll(const FindState& find, EditBuffer& b, UndoRecord& undo) {
  if (b.replaceEveryMatch(find.text, find.replacement, !find.matchCase, undo)) return;
  undo.text = b.Text();
  const std::u16string& text = undo.text;
  const std::u16string findText = find.matchCase ? find.text : toUpperUnits(find.text);
  const std::u16string folded = find.matchCase ? std::u16string() : toUpperUnits(text);
  const std::u16string& haystack = find.matchCase ? text : folded;
  size_t at = findText.empty() ? std::u16string::npos : haystack.find(findText);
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
    replaced.append(find.replacement);
    from = at + findText.size();
    at = haystack.find(findText, from);
  }
  // The caret ends behind the last replacement.
  b.replaceRange(static_cast<int32_t>(first), static_cast<int32_t>(from), replaced);
  undo.caret = static_cast<int32_t>(first + replaced.size());
}

void findIt(App& app, FindState& find) {
  if (EditBuffer* b = activeBuffer(app.ui)) findIt(app.ui, find, *b);
}

void convIt(App& app, FindState& find) {
  if (EditBuffer* b = activeBuffer(app.ui)) convIt(app, find, *b);
}

void convAll(App& app, const FindState& find) {
  EditBuffer* b = activeBuffer(app.ui);
  UndoRecord* undo = b ? app.documents.undoOf(*b) : nullptr;
  if (undo) convAll(find, *b, *undo);
}

void cmdFnd_Click(App& app, FindState& find, const std::u16string& findText, bool matchCase, bool upSelected) {
  find.text = findText;
  if (!isUsable(find.text)) return;
  takeOptions(find, matchCase, upSelected);
  findIt(app, find);
}

void cmdCnv_Click(App& app, FindState& find, const std::u16string& findText, const std::u16string& replaceText,
                  bool matchCase, bool upSelected) {
  find.text = findText;
  find.replacement = replaceText;
  if (!isUsable(find.text)) return;
  takeOptions(find, matchCase, upSelected);
  convIt(app, find);
  app.preview->showChangesNow();
}

void cmdCnvAll_Click(App& app, FindState& find, const std::u16string& findText, const std::u16string& replaceText,
                     bool matchCase) {
  find.text = findText;
  find.replacement = replaceText;
  if (!isUsable(find.text)) return;
  find.matchCase = matchCase;
  convAll(app, find);
  app.preview->showChangesNow();
}

void txtStrFnd_Change(FindState& find) { find.textChanged = true; }
