// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "edit/find_replace.h"
#include "support/test_app.h"

namespace {
struct Fixture {
  TestApp t;
  FakePad& pad;
  explicit Fixture(const std::u16string& text, int32_t caret = 0) : pad(t.openPad(text)) {
    pad.pad.setSelStart(caret);
    t.features.find.textChanged = true;  // as the find command leaves it
  }
  EditBuffer& b() { return pad.pad; }
  std::pair<int32_t, int32_t> sel() { return {b().SelStart(), b().SelLength()}; }
  size_t messages() { return t.ui.messages.size(); }
  void find(const std::u16string& text, bool matchCase = false, bool up = false) {
    cmdFnd_Click(t.app, t.features.find, text, matchCase, up);
  }
  void replace(const std::u16string& text, const std::u16string& by, bool matchCase = false, bool up = false) {
    cmdCnv_Click(t.app, t.features.find, text, by, matchCase, up);
  }
  void replaceAll(const std::u16string& text, const std::u16string& by, bool matchCase = false) {
    cmdCnvAll_Click(t.app, t.features.find, text, by, matchCase);
  }
};
using Sel = std::pair<int32_t, int32_t>;
}  // namespace

TEST(FindReplace, CaseRuleAndTheNotFoundMessage) {
  Fixture f(u"xABCxabc", 0);
  f.find(u"abc", false);
  EXPECT_EQ(f.sel(), Sel(1, 3));
  EXPECT_FALSE(f.t.features.find.textChanged);

  Fixture exact(u"xABCxabc", 0);
  exact.find(u"abc", true);
  EXPECT_EQ(exact.sel(), Sel(5, 3));

  Fixture late(u"xABCxabc", 6);
  late.find(u"abc", true);
  EXPECT_EQ(late.sel(), Sel(6, 0));
  EXPECT_TRUE(late.t.features.find.textChanged);
  ASSERT_EQ(late.messages(), 1u);
  const FakeUi::Message& m = late.t.ui.messages[0];
  EXPECT_EQ(m.text, u"文字列 \"abc\" が見つかりません");
  EXPECT_EQ(m.buttons, MsgButtons::Ok);
  EXPECT_EQ(m.icon, MsgIcon::Critical);
  EXPECT_EQ(m.caption, u"Pelodek");

  // The message names the find text as typed, never its folded form; full-width letters fold too.
  Fixture wide(u"ＡＢｃ", 0);
  wide.find(u"ａｂＣ");
  EXPECT_EQ(wide.sel(), Sel(0, 3));
  wide.find(u"ａｂＣ");
  EXPECT_EQ(wide.t.ui.messages.at(0).text, u"文字列 \"ａｂＣ\" が見つかりません");
}

TEST(FindReplace, DownwardMatchesOverlapAndAChangedFindTextIsFresh) {
  Fixture f(u"aaa", 0);
  f.find(u"aa");
  EXPECT_EQ(f.sel(), Sel(0, 2));
  f.find(u"aa");
  EXPECT_EQ(f.sel(), Sel(1, 2));
  f.find(u"aa");
  EXPECT_EQ(f.sel(), Sel(1, 2));
  EXPECT_EQ(f.messages(), 1u);

  // A change of the find box makes the next search fresh: the match at the selection start is found.
  Fixture g(u"abab", 0);
  g.find(u"ab");
  EXPECT_EQ(g.sel(), Sel(0, 2));
  txtStrFnd_Change(g.t.features.find);
  g.find(u"ab");
  EXPECT_EQ(g.sel(), Sel(0, 2));
  g.find(u"ab");
  EXPECT_EQ(g.sel(), Sel(2, 2));
}

TEST(FindReplace, UpwardToTheStartWithoutWrapping) {
  Fixture f(u"ab ab ab", 8);
  std::vector<Sel> seen;
  for (int press = 0; press < 4; ++press) {
    f.find(u"ab", false, true);
    seen.push_back(f.sel());
  }
  EXPECT_EQ(seen, (std::vector<Sel>{{6, 2}, {3, 2}, {0, 2}, {0, 2}}));
  EXPECT_EQ(f.messages(), 1u);
  EXPECT_EQ(f.t.features.find.direction, FindDirection::Up);

  // A fresh backward scan starts at the caret itself, so a match may reach past the selection start.
  Fixture past(u"xabc", 2);
  past.find(u"abc", false, true);
  EXPECT_EQ(past.sel(), Sel(1, 3));
}

TEST(FindReplace, UnusableFindTextsDoNothingButAreKept) {
  for (const std::u16string text : {u"", u" ", u"\t", u"\tab"}) {
    Fixture f(u"a \tab", 1);
    f.t.features.find.matchCase = false;
    f.find(text, true, true);
    f.replace(text, u"R", true, true);
    f.replaceAll(text, u"R", 1);
    EXPECT_EQ(f.b().Text(), u"a \tab");
    EXPECT_EQ(f.sel(), Sel(1, 0));
    EXPECT_EQ(f.messages(), 0u);
    EXPECT_EQ(f.t.features.find.text, text);
    EXPECT_EQ(f.t.features.find.replacement, u"R");
    EXPECT_FALSE(f.t.features.find.matchCase);
    EXPECT_EQ(f.t.features.find.direction, FindDirection::Down);
    EXPECT_EQ(f.t.undo().text, u"");
  }
  Fixture spaced(u"a b", 0);
  spaced.find(u" b");
  EXPECT_EQ(spaced.sel(), Sel(1, 2));
}

TEST(FindReplace, ReplaceThenFindNext) {
  // Fresh after opening: the first match at the caret goes at once, and the search after it is fresh too.
  Fixture f(u"aaa", 0);
  f.replace(u"a", u"b");
  EXPECT_EQ(f.b().Text(), u"baa");
  EXPECT_EQ(f.sel(), Sel(1, 1));

  // After a hit the flag is 0, so the find behind a replacement steps over one a.
  Fixture g(u"aaa", 0);
  g.find(u"a");
  EXPECT_EQ(g.sel(), Sel(0, 1));
  g.replace(u"a", u"b");
  EXPECT_EQ(g.b().Text(), u"baa");
  EXPECT_EQ(g.sel(), Sel(2, 1));
  g.replace(u"a", u"b");
  EXPECT_EQ(g.b().Text(), u"bab");
  EXPECT_EQ(g.sel(), Sel(3, 0));
  EXPECT_EQ(g.messages(), 1u);
  // Undo after a single replace: the caret at the start of the replaced match.
  EXPECT_EQ(g.t.undo().text, u"baa");
  EXPECT_EQ(g.t.undo().caret, 2);
  EXPECT_TRUE(g.t.app.documents.record(1)->changed());
}

TEST(FindReplace, ReplaceWithoutAMatchTakesNoSnapshot) {
  Fixture f(u"abc", 1);
  f.t.undo() = UndoRecord{u"kept", 2};
  f.replace(u"x", u"y");
  EXPECT_EQ(f.b().Text(), u"abc");
  EXPECT_EQ(f.t.undo().text, u"kept");
  EXPECT_EQ(f.messages(), 1u);
  EXPECT_FALSE(f.t.app.documents.record(1)->changed());

  // Upward: the match at or before the caret, then the one before it.
  Fixture up(u"a-a-a", 4);
  up.replace(u"a", u"B", false, true);
  EXPECT_EQ(up.b().Text(), u"a-a-B");
  EXPECT_EQ(up.sel(), Sel(2, 1));
}

TEST(FindReplace, ReplaceAll) {
  struct Case {
    std::u16string text, find, by;
    bool matchCase;
    std::u16string after;
    int32_t undoSel;
  };
  const Case cases[] = {
      {u"aaa", u"a", u"aa", false, u"aaaaaa", 6}, {u"aaa", u"a", u"", false, u"", 0},
      {u"aAa", u"a", u"b", false, u"bbb", 3},     {u"aAa", u"a", u"b", true, u"bAb", 3},
      {u"aaaa", u"aa", u"x", false, u"xx", 2},    {u"xabcx", u"B", u"[b]", false, u"xa[b]cx", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.after.begin(), c.after.end()));
    Fixture f(c.text, 2);
    f.t.features.find.textChanged = false;
    f.replaceAll(c.find, c.by, c.matchCase);
    EXPECT_EQ(f.b().Text(), c.after);
    EXPECT_EQ(f.sel(), Sel(c.undoSel, 0));
    EXPECT_EQ(f.t.undo().text, c.text);
    EXPECT_EQ(f.t.undo().caret, c.undoSel);
    EXPECT_FALSE(f.t.features.find.textChanged);
    EXPECT_EQ(f.messages(), 0u);
    // Undo gives back the text before, with the caret behind the last replacement.
    f.t.undo().restore(f.b());
    EXPECT_EQ(f.b().Text(), c.text);
    EXPECT_EQ(f.b().SelStart(), std::min<int32_t>(c.undoSel, static_cast<int32_t>(c.text.size())));
  }
}

TEST(FindReplace, ReplaceAllWithoutAMatchChangesNothingButTakesTheSnapshot) {
  Fixture f(u"abcd", 1);
  f.b().setSelLength(2);
  f.t.undo() = UndoRecord{u"old", 3};
  f.replaceAll(u"x", u"y");
  EXPECT_EQ(f.b().Text(), u"abcd");
  EXPECT_EQ(f.sel(), Sel(1, 2));
  EXPECT_EQ(f.t.undo().text, u"abcd");
  EXPECT_EQ(f.t.undo().caret, 1);
  EXPECT_FALSE(f.t.app.documents.record(1)->changed());
  EXPECT_EQ(f.messages(), 0u);
}

TEST(FindReplace, ButtonsActOnTheActiveDocumentAndNothingWithoutOne) {
  TestApp t;
  FakePad& first = t.openPad(u"one a");
  FakePad& second = t.openPad(u"two a");
  t.ui.active = &first;
  cmdCnvAll_Click(t.app, t.features.find, u"a", u"A", true);
  EXPECT_EQ(first.pad.Text(), u"one A");
  EXPECT_EQ(second.pad.Text(), u"two a");

  t.ui.active = nullptr;
  cmdFnd_Click(t.app, t.features.find, u"a", false, false);
  cmdCnv_Click(t.app, t.features.find, u"a", u"b", false, false);
  cmdCnvAll_Click(t.app, t.features.find, u"a", u"b", false);
  EXPECT_EQ(second.pad.Text(), u"two a");
  EXPECT_TRUE(t.ui.messages.empty());
}
