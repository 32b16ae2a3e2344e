// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "check/check_fixture.h"

namespace {

// Checks that delPair cuts each span from a "<" to the next ">" out of the active document. A
// table fixes the resulting text, messages, caret, change events and undo record for chosen
// documents. Random documents are then compared with stripLiterally, which makes the same cuts one
// by one in an edit buffer. A "<" with no ">" after it ends the work with a message, and the cuts
// made before it stay.
struct StripCase {
  std::u16string document;
  std::u16string result;
  std::vector<std::u16string> messages;
  // Where the last cut was made, counted in the shortened text: in "a<b>c</b>d" the second tag
  // starts at 2 once the first is gone. It is 0 when nothing was cut.
  int32_t caret;
  int removals;
};

TEST(TagStrip, RemovesEverySpanFromLessThanToTheNextGreaterThan) {
  const std::u16string noGt = u"> がありません";
  const StripCase cases[] = {
      {u"a<b>c</b>d", u"acd", {}, 2, 2},
      {u"x<y", u"x<y", {noGt}, 0, 0},
      {u"<a>b<c", u"b<c", {noGt}, 0, 1},
      {u"a>b", u"a>b", {}, 0, 0},
      {u"<<b>", u"", {}, 0, 1},
      {u"", u"", {}, 0, 0},
      {u"<p>a</p><p>b<br></p>x<", u"abx<", {noGt}, 2, 5},
      {u"<A HREF=\"x\">リンク</A>\r\n<!-- c -->", u"リンク\r\n", {}, 5, 3},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(show(c.document));
    CheckFixture f;
    int32_t n = 0;
    FakePad& pad = f.t.openPad(c.document, &n);
    f.t.undo() = UndoRecord{u"before", 1};
    int changes = 0;
    // The pad's own handler is what marks the document as changed. It is kept and called from the
    // counter, or the check of changed() below would fail.
    const auto marksChanged = pad.pad.Change;
    pad.pad.Change = [&] {
      ++changes;
      marksChanged();
    };
    delPair(f.t.app, u"<", u">");
    EXPECT_EQ(show(pad.pad.Text()), show(c.result));
    EXPECT_EQ(show(f.t.ui.messageTexts()), show(c.messages));
    EXPECT_EQ(pad.pad.SelStart(), c.caret);
    EXPECT_EQ(pad.pad.SelLength(), 0);
    EXPECT_EQ(changes, c.removals ? 1 : 0);  // the document takes the result at once
    EXPECT_EQ(f.t.app.documents.record(n)->changed(), c.removals != 0);
    EXPECT_EQ(f.t.undo().text, u"before");
    EXPECT_EQ(f.t.undo().caret, 1);
    EXPECT_TRUE(f.t.ui.busyChanges.empty());
  }
}

// Only a cut may move the caret, so a document without tags keeps its selection, length included.
TEST(TagStrip, LeavesTheSelectionAloneWhenNothingIsRemoved) {
  CheckFixture f;
  FakePad& pad = f.t.openPad(u"plain text");
  pad.pad.setSelStart(2);
  pad.pad.setSelLength(4);
  delPair(f.t.app, u"<", u">");
  EXPECT_EQ(pad.pad.SelStart(), 2);
  EXPECT_EQ(pad.pad.SelLength(), 4);
}

// The stripping as its steps read: search the whole text again and cut it through the selection each time.
struct LiteralStrip {
  std::u16string text;
  // Stays -1 when nothing is cut, which tells that apart from a cut at position 0.
  int32_t caret = -1;
  std::vector<std::u16string> messages;
};
LiteralStrip stripLiterally(const std::u16string& document) {
  MemoryEditBuffer b;
  b.setText(document);
  LiteralStrip r;
  for (size_t a = 0;;) {
    const std::u16string t = b.Text();
    // The search goes on from the place of the last cut and not one past it, since the next tag
    // may have moved up to exactly there, as in "<p><b>".
    if ((a = t.find(u'<', a)) == std::u16string::npos) break;
    const size_t c = t.find(u'>', a + 1);
    if (c == std::u16string::npos) {
      r.messages.push_back(u"> がありません");
      break;
    }
    b.setSelStart(static_cast<int32_t>(a));
    // The 1 takes in the ">" itself.
    b.setSelLength(static_cast<int32_t>(c + 1 - a));
    b.setSelText(u"");
    r.caret = b.SelStart();
  }
  r.text = b.Text();
  return r;
}

TEST(TagStrip, AgreesWithTheLiteralStepsOnRandomDocuments) {
  const std::u16string pieces[] = {u"<", u">", u"x", u"日本", u"\r\n", u"<b>", u"</b>", u"<!-- c -->", u"<<", u">>"};
  std::mt19937 rng(20241220);
  for (int round = 0; round < 2000; ++round) {
    std::u16string doc;
    const int count = static_cast<int>(rng() % 30);
    for (int i = 0; i < count; ++i) doc += pieces[rng() % std::size(pieces)];
    SCOPED_TRACE(show(doc));
    TestApp t;
    FakePad& pad = t.openPad(doc);
    // Puts the caret at the end, where it must stay if there is no cut; a caret reset to 0 would
    // then show.
    pad.pad.setSelStart(static_cast<int32_t>(doc.size()));
    const LiteralStrip expected = stripLiterally(doc);
    delPair(t.app, u"<", u">");
    ASSERT_EQ(show(pad.pad.Text()), show(expected.text));
    ASSERT_EQ(show(t.ui.messageTexts()), show(expected.messages));
    ASSERT_EQ(pad.pad.SelStart(), expected.caret >= 0 ? expected.caret : static_cast<int32_t>(doc.size()));
  }
}

}  // namespace
