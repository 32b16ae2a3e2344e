#include <gtest/gtest.h>

#include "check/check_fixture.h"

namespace {

struct StripCase {
  std::u16string document;
  std::u16string result;
  std::vector<std::u16string> messages;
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
    f.t.app.undo = UndoRecord{u"before", 1};
    int changes = 0;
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
    EXPECT_EQ(changes, c.removals);
    EXPECT_EQ(f.t.app.registry.padInfos[n].blnChanged, c.removals ? kTrue : kFalse);
    EXPECT_EQ(f.t.app.undo.strUndo, u"before");
    EXPECT_EQ(f.t.app.undo.lngUndoSel, 1);
    EXPECT_TRUE(f.t.ui.busyChanges.empty());
  }
}

TEST(TagStrip, LeavesTheSelectionAloneWhenNothingIsRemoved) {
  CheckFixture f;
  FakePad& pad = f.t.openPad(u"plain text");
  pad.pad.setSelStart(2);
  pad.pad.setSelLength(4);
  delPair(f.t.app, u"<", u">");
  EXPECT_EQ(pad.pad.SelStart(), 2);
  EXPECT_EQ(pad.pad.SelLength(), 4);
}

}  // namespace
