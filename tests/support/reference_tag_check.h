// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "check/tag_pair_file.h"
#include "core/case_fold.h"
#include "core/memory_edit_buffer.h"

// The tag check exactly as its steps read, searching the whole text and cutting it through the edit
// buffer at every step: slow, but plainly right, for comparing the real check with.
class ReferenceTagCheck {
 public:
  // The messages after the start message, and the copy as it stood at the last one.
  struct Result {
    std::vector<std::u16string> messages;
    std::u16string copy;
  };

  // The copy is folded first because the tags searched for are written in upper case.
  static Result run(const std::u16string& document, const TagPairs& pairs) {
    ReferenceTagCheck r(toUpperUnits(document));
    r.stages(pairs);
    return {r.messages_, r.copyAtMessage_};
  }

 private:
  explicit ReferenceTagCheck(std::u16string copy) : b_(std::move(copy)) {}

  static int32_t len(const std::u16string& s) { return static_cast<int32_t>(s.size()); }

  // Positions count from 1 and 0 means not found, so "<" in "a<b" from 1 gives 2. start must be at
  // least 1; an empty what or a start past the end gives 0.
  int32_t find(const std::u16string& what, int32_t start) const {
    const std::u16string t = b_.Text();
    if (what.empty() || start > len(t)) return 0;
    const size_t at = t.find(what, static_cast<size_t>(start - 1));
    return at == std::u16string::npos ? 0 : static_cast<int32_t>(at) + 1;
  }
  void del(int32_t p, int32_t n) {
    b_.setSelStart(p - 1);
    b_.setSelLength(n);
    b_.setSelText(u"");
  }
  // Always returns 1, so a check can report and stop stages in one return; each path through
  // stages ends in exactly one call.
  int say(const std::u16string& m) {
    messages_.push_back(m);
    copyAtMessage_ = b_.Text();
    return 1;
  }

  // The search goes on from the cut, so a tag formed by the joined halves stays: <B<BR>R> becomes
  // <BR>.
  void delTag(const std::u16string& tag) {
    int32_t a = 1;
    for (;;) {
      a = find(tag, a);
      if (a == 0) return;
      del(a, len(tag));
    }
  }
  // A < before the closing mark counts as a tag left open. Otherwise the tag goes with its
  // attributes: <IMG a> has a = 1 and c = 7, so 7 units are cut.
  int chkPair1(const std::u16string& open, const std::u16string& close) {
    int32_t a = 1;
    for (;;) {
      a = find(open, a);
      if (a == 0) return 0;
      const int32_t c = find(close, a + len(open));
      const int32_t n = find(u"<", a + len(open));
      if (c == 0 || (n > 0 && n < c)) return say(open + u" が閉じていません");
      del(a, c + len(close) - a);
    }
  }
  int chkPair23(const std::u16string& open, const std::u16string& close, bool three) {
    int32_t pos = 1;
    for (;;) {
      const int32_t o = find(open, pos);
      const int32_t c = find(close, pos);
      if (o == 0 && c == 0) return 0;
      if (o == 0 && c > 0) return say(u"余分な" + close + u" があります");
      if (o > 0 && c == 0) return say(close + u" が足りません");
      if (o < c) {
        const int32_t n = find(u"<", o + len(open));
        const int32_t g = find(u">", o + len(open));
        // With three set, brackets between the pair keep the inside for later passes: in
        // <B><I>x</I></B> o is 1, c is 12 and n is 4, so <I>x</I> stays.
        if (three && ((n > 0 && n < c) || (g > 0 && g < c))) {
          // The closing tag goes first, since cutting the opening one would shift c.
          del(c, len(close));
          del(o, len(open));
        } else {
          del(o, c + len(close) - o);
        }
        pos = o;
      } else {
        return say(open + u" より前に " + close + u" があります");
      }
    }
  }
  int chkParenth() {
    const std::u16string t = b_.Text();
    int32_t lt = 0, gt = 0;
    for (char16_t ch : t) {
      lt += ch == u'<';
      gt += ch == u'>';
    }
    // Only the totals count, not the order, so >< passes.
    if (lt == gt) return 0;
    return say(lt > gt ? u"> が足りません。" : u"余分な > があります。");
  }
  void stages(const TagPairs& pairs) {
    for (const char16_t* t : {u"<BR>", u"<DD>", u"<DT>", u"<LI>"}) delTag(t);
    for (const char16_t* t : {u"<AREA ", u"<BR ", u"<FRAME ", u"<HR ", u"<IMG ", u"<LI ", u"<META ", u"<SPACER "}) {
      if (chkPair1(t, u">")) return;
    }
    // Comments and XMP blocks are cut whole before the brackets are counted, so brackets inside
    // them do not upset the totals.
    if (chkPair23(u"<!--", u"-->", false) || chkPair23(u"<XMP>", u"</XMP>", false) || chkParenth()) return;
    if (pairs.failure) {
      say(pairs.failure->description() + u" (in redIni)");
      return;
    }
    for (size_t i = 0; i < pairs.opening.size(); ++i) {
      if (chkPair23(pairs.opening[i], pairs.closing[i], true)) return;
    }
    say(u"問題ないようです ～(^o^)～");
  }

  MemoryEditBuffer b_;
  std::vector<std::u16string> messages_;
  std::u16string copyAtMessage_;
};
