#include "check/tag_check.h"

#include <algorithm>

#include "check/tag_pair_file.h"
#include "core/busy_guard.h"
#include "core/case_fold.h"
#include "core/messages.h"

namespace {

constexpr char16_t kStartMessage[] = u"簡易文法ﾁｪｯｸを始めます";
constexpr char16_t kNoProblemMessage[] = u"問題ないようです ～(^o^)～";
constexpr char16_t kNotClosed[] = u" が閉じていません";
constexpr char16_t kSurplus[] = u"余分な";
constexpr char16_t kExists[] = u" があります";
constexpr char16_t kMissing[] = u" が足りません";
constexpr char16_t kBefore[] = u" より前に ";
constexpr char16_t kNotFound[] = u" がありません";
constexpr char16_t kMissingGt[] = u"> が足りません。";
constexpr char16_t kSurplusGt[] = u"余分な > があります。";

// Tags that need no closing tag and may stand anywhere.
constexpr const char16_t* kLoneTags[] = {u"<BR>", u"<DD>", u"<DT>", u"<LI>"};
// Tags with attributes that must end before another tag begins.
constexpr const char16_t* kEmptyTags[] = {u"<AREA ", u"<BR ", u"<FRAME ", u"<HR ",
                                          u"<IMG ",  u"<LI ", u"<META ",  u"<SPACER "};

int32_t len(const std::u16string& s) { return static_cast<int32_t>(s.size()); }

// A stage's failure: the copy as far as it has come, then the message.
bool report(App& app, CheckCopy& copy, const std::u16string& message) {
  copy.show();
  showMessage(app, message);
  return false;
}

// chkPair2 and chkPair3: keepInner leaves what lies between a pair when something tag-like stands there.
bool chkDelimited(App& app, CheckCopy& copy, const std::u16string& open, const std::u16string& close, bool keepInner) {
  CutText& t = copy.text();
  int32_t pos = 1;
  // No close begins between pos and closeFrom: the search for the next one starts there.
  int32_t closeFrom = 1;
  for (;;) {
    const int32_t o = t.find(open, pos);
    const int32_t c = t.find(close, std::max(pos, closeFrom));
    if (o == 0 && c == 0) return true;
    if (o == 0) return report(app, copy, kSurplus + close + kExists);
    if (c == 0) return report(app, copy, close + kMissing);
    if (c <= o) return report(app, copy, std::u16string(open).append(kBefore).append(close).append(kExists));
    const int32_t inner = o + len(open);
    // Only whether a "<" or ">" begins before c matters, so the searches stop there.
    if (keepInner && (t.findBefore(u"<", inner, c) > 0 || t.findBefore(u">", inner, c) > 0)) {
      t.erase(c, len(close));
      t.erase(o, len(open));
      // What lay between the two tags held no close; one may now end only across the place of the cut close.
      closeFrom = c - len(open) - len(close) + 1;
    } else {
      t.erase(o, c + len(close) - o);
      closeFrom = o;
    }
    pos = o;
  }
}

}  // namespace

void delTag(CheckCopy& copy, const std::u16string& tag) {
  CutText& t = copy.text();
  int32_t a = 1;
  while ((a = t.find(tag, a)) > 0) t.erase(a, len(tag));
}

bool chkPair1(App& app, CheckCopy& copy, const std::u16string& open, const std::u16string& close) {
  CutText& t = copy.text();
  int32_t a = 1;
  while ((a = t.find(open, a)) > 0) {
    const int32_t c = t.find(close, a + len(open));
    if (c == 0 || t.findBefore(u"<", a + len(open), c) > 0) return report(app, copy, open + kNotClosed);
    t.erase(a, c + len(close) - a);
  }
  return true;
}

bool chkPair2(App& app, CheckCopy& copy, const std::u16string& open, const std::u16string& close) {
  return chkDelimited(app, copy, open, close, false);
}

bool chkPair3(App& app, CheckCopy& copy, const std::u16string& open, const std::u16string& close) {
  return chkDelimited(app, copy, open, close, true);
}

bool chkParenth(App& app, CheckCopy& copy) {
  const int32_t opens = copy.text().count(u'<');
  const int32_t closes = copy.text().count(u'>');
  if (opens == closes) return true;
  return report(app, copy, opens > closes ? kMissingGt : kSurplusGt);
}

namespace {

// Steps 4 to 9 of the check; true when every stage passed.
bool runStages(App& app, CheckCopy& copy) {
  for (const char16_t* tag : kLoneTags) delTag(copy, tag);
  for (const char16_t* open : kEmptyTags) {
    if (!chkPair1(app, copy, open, u">")) return false;
  }
  if (!chkPair2(app, copy, u"<!--", u"-->")) return false;
  if (!chkPair2(app, copy, u"<XMP>", u"</XMP>")) return false;
  if (!chkParenth(app, copy)) return false;
  // redIni shows its own failure, over the copy as far as it has come.
  if (!redIni(app, [&copy] { copy.show(); })) return false;
  const size_t pairs = std::min(app.lstTag1.size(), app.lstTag2.size());
  for (size_t i = 0; i < pairs; ++i) {
    if (!chkPair3(app, copy, app.lstTag1[i], app.lstTag2[i])) return false;
  }
  return true;
}

}  // namespace

void prcChk(App& app) {
  PadWindow* pad = app.ui.activePad();
  if (!pad) return;
  // Hidden and then the pointer restored whatever happens; an unexpected failure still goes on to the tool
  // button.
  const BusyGuard busy(app.ui, BusyScope::Screen);
  try {
    showMessage(app, kStartMessage);
    CheckCopy copy(pad->txtChk(), toUpperUnits(pad->txtPad().Text()));
    pad->setChkVisible(true);
    if (runStages(app, copy)) {
      copy.show();
      showMessage(app, kNoProblemMessage);
    }
  } catch (...) {
    pad->setChkVisible(false);
    throw;
  }
  pad->setChkVisible(false);
}

void delPair(App& app, const std::u16string& open, const std::u16string& close) {
  PadWindow* pad = app.ui.activePad();
  if (!pad) return;
  EditBuffer& doc = pad->txtPad();
  // The removals are made on a copy and the document takes the result at once, with the caret where the
  // last removal left it: one change of the editor instead of a selection and a replacement per tag.
  CutText t(doc.Text());
  int32_t caret = -1;
  bool unclosed = false;
  int32_t a = 1;
  while ((a = t.find(open, a)) > 0) {
    const int32_t c = t.find(close, a + len(open));
    if (c == 0) {
      unclosed = true;
      break;
    }
    t.erase(a, c + len(close) - a);
    caret = a - 1;
  }
  if (caret >= 0) {
    doc.setText(t.text());
    doc.setSelStart(caret);
  }
  if (unclosed) showMessage(app, close + kNotFound);
}
