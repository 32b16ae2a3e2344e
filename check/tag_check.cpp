// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/tag_check.h"

#include <algorithm>
#include <functional>

#include "check/tag_pair_file.h"
#include "core/busy_guard.h"
#include "core/case_fold.h"
#include "core/edit_buffer.h"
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

using Problem = std::optional<std::u16string>;

// chkPair2 and chkPair3: keepInner leaves what lies between a pair when something tag-like stands there.
Problem chkDelimited(CutText& t, const std::u16string& open, const std::u16string& close, bool keepInner) {
  int32_t pos = 1;
  // No close begins between pos and closeFrom: the search for the next one starts there.
  int32_t closeFrom = 1;
  for (;;) {
    const int32_t o = t.find(open, pos);
    const int32_t c = t.find(close, std::max(pos, closeFrom));
    if (o == 0 && c == 0) return std::nullopt;
    if (o == 0) return kSurplus + close + kExists;
    if (c == 0) return close + kMissing;
    if (c <= o) return std::u16string(open).append(kBefore).append(close).append(kExists);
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

void delTag(CutText& t, const std::u16string& tag) {
  int32_t a = 1;
  while ((a = t.find(tag, a)) > 0) t.erase(a, len(tag));
}

Problem chkPair1(CutText& t, const std::u16string& open, const std::u16string& close) {
  int32_t a = 1;
  while ((a = t.find(open, a)) > 0) {
    const int32_t c = t.find(close, a + len(open));
    if (c == 0 || t.findBefore(u"<", a + len(open), c) > 0) return open + kNotClosed;
    t.erase(a, c + len(close) - a);
  }
  return std::nullopt;
}

Problem chkPair2(CutText& t, const std::u16string& open, const std::u16string& close) {
  return chkDelimited(t, open, close, false);
}

Problem chkPair3(CutText& t, const std::u16string& open, const std::u16string& close) {
  return chkDelimited(t, open, close, true);
}

Problem chkParenth(CutText& t) {
  const int32_t opens = t.count(u'<');
  const int32_t closes = t.count(u'>');
  if (opens == closes) return std::nullopt;
  return opens > closes ? kMissingGt : kSurplusGt;
}

namespace {

// Steps 4 to 9 of the check: the first problem found, the failure to read the pair file among them.
Problem runStages(TagLists& tagLists, const std::filesystem::path& programFolder, CutText& copy) {
  for (const char16_t* tag : kLoneTags) delTag(copy, tag);
  for (const char16_t* open : kEmptyTags) {
    if (Problem p = chkPair1(copy, open, u">")) return p;
  }
  if (Problem p = chkPair2(copy, u"<!--", u"-->")) return p;
  if (Problem p = chkPair2(copy, u"<XMP>", u"</XMP>")) return p;
  if (Problem p = chkParenth(copy)) return p;
  if (Problem p = refillTagLists(tagLists, programFolder)) return p;
  const size_t pairs = std::min(tagLists.opening.size(), tagLists.closing.size());
  for (size_t i = 0; i < pairs; ++i) {
    if (Problem p = chkPair3(copy, tagLists.opening[i], tagLists.closing[i])) return p;
  }
  return std::nullopt;
}

// Checks the document's text as it is now and gives the message to show. The copy as far as it was
// reduced goes into the scratch box while the box is hidden, so the box has its picture ready when shown.
std::u16string checkIntoScratchBox(const App& app, TagLists& tagLists, PadWindow& pad) {
  CutText copy(toUpperUnits(pad.txtPad().Text()));
  Problem problem = runStages(tagLists, app.programFolder, copy);
  pad.txtChk().setText(copy.text());
  return problem ? std::move(*problem) : std::u16string(kNoProblemMessage);
}

// Notes whether a buffer's text changes while it lives; the buffer's own handler still runs.
class ChangeWatch {
 public:
  explicit ChangeWatch(EditBuffer& buffer) : buffer_(buffer), handler_(buffer.Change) {
    buffer_.Change = [this] {
      changed_ = true;
      if (handler_) handler_();
    };
  }
  ~ChangeWatch() { buffer_.Change = std::move(handler_); }
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;
  bool changed() const { return changed_; }

 private:
  EditBuffer& buffer_;
  std::function<void()> handler_;
  bool changed_ = false;
};

}  // namespace

void prcChk(App& app, TagLists& tagLists) {
  PadWindow* pad = app.ui.activePad();
  if (!pad) return;
  // Hidden and then the pointer restored whatever happens; an unexpected failure still goes on to the tool
  // button.
  const BusyGuard busy(app.ui, BusyScope::Screen);
  try {
    std::u16string result;
    {
      // The start message is modal, so the document stays as it is while the user reads it: the check runs
      // meanwhile, and runs again after it should the document have changed all the same.
      const ChangeWatch watch(pad->txtPad());
      showMessageWhile(app, kStartMessage, [&] { result = checkIntoScratchBox(app, tagLists, *pad); });
      if (watch.changed()) result = checkIntoScratchBox(app, tagLists, *pad);
    }
    pad->setChkVisible(true);
    showMessage(app, result);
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
