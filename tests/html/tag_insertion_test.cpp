// SPDX-License-Identifier: GPL-3.0-or-later
#include "html/tag_insertion.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/settings_keys.h"
#include "html/tag_table.h"
#include "html/variable_tags.h"
#include "support/test_app.h"

using namespace settings_keys;

namespace {

// Checks the tag buttons: insTag wraps the selection in the prefix and suffix of a numbered row,
// wrapSelection does the same with texts passed in, and confirmVariableTags replaces the parts
// behind rows 31 and 32. TagFixture fills the settings that some rows read and openPad plants an
// old undo record, so a test can tell whether an insertion took a new snapshot. Settings are read
// when insTag runs, so a test has to change them before that call. The last tests follow the
// variable tags into the settings store, including a write that fails.
struct Expected {
  int index;
  std::u16string_view tooltip;
  std::u16string_view prefix;
  std::u16string_view suffix;
};

// Written out again, raw, so that a slip in either copy shows.
constexpr std::u16string_view kMail = uR"(user@example.jp)";
// The index is both the position in kTagTable and the argument of insTag. Rows 13 and 24 contain
// the mail address and rows 31 and 32 the variable tags, so these four hold only with the settings
// that TagFixture makes; row 32 is empty because the fixture sets no Y parts.
const Expected kRows[] = {
    {0, u"改行", uR"()", uR"(<BR>)"},
    {1, u"ｸﾘｱ付き改行", uR"()", uR"(<BR CLEAR="all">)"},
    {2, u"ｾﾝﾀﾘﾝｸﾞ", uR"(<CENTER>)", uR"(</CENTER>)"},
    {3, u"ｲﾝﾃﾞﾝﾄ", uR"(<BLOCKQUOTE>)", uR"(</BLOCKQUOTE>)"},
    {4, u"横線", uR"(<HR SIZE=2 WIDTH=80% COLOR="black">)", uR"()"},
    {5, u"整形ﾃｷｽﾄ", uR"(<PRE>)", uR"(</PRE>)"},
    {6, u"ｺﾒﾝﾄ", uR"(<!--)", uR"(-->)"},
    {7, u"ﾌｫﾝﾄ", uR"(<FONT FACE="ＭＳ Ｐゴシック" SIZE=3 COLOR="black">)", uR"(</FONT>)"},
    {8, u"ﾎﾞｰﾙﾄﾞ", uR"(<B>)", uR"(</B>)"},
    {9, u"ｲﾀﾘｯｸ", uR"(<I>)", uR"(</I>)"},
    {10, u"画像", uR"(<IMG SRC=".jpg" BORDER=0 ALIGN="left" VSPACE=10 HSPACE=10 WIDTH=150 HEIGHT=100 USERMAP="#map1">)",
     uR"()"},
    {11, u"ｻｳﾝﾄﾞ", uR"(<BGSOUND SRC=".mid" LOOP=-1>)", uR"()"},
    {12, u"ﾘﾝｸ", uR"(<A HREF=".html" TARGET="" NAME="">)", uR"(</A>)"},
    {13, u"ﾒｰﾙ", uR"(<A HREF="mailto:user@example.jp">)", uR"(</A>)"},
    {14, u"ｸﾘｯｶﾌﾞﾙﾏｯﾌﾟ", uR"(<MAP NAME="map1">)", uR"(</MAP>)"},
    {15, u"ｴﾘｱ･ﾘﾝｸ", uR"(<AREA SHAPE="rect" COORDS=0,0,100,100 HREF=".html" TARGET="">)", uR"()"},
    {16, u"番号付きﾘｽﾄ", uR"(<OL TYPE="1">)", uR"(</OL>)"},
    {17, u"番号なしﾘｽﾄ", uR"(<UL TYPE="disc">)", uR"(</UL>)"},
    {18, u"ﾘｽﾄ項目", uR"(<LI>)", uR"()"},
    {19, u"表",
     uR"(<TABLE BORDER=0 CELLPADDING=5 ALIGN="left" VSPACE=10 HSPACE=10 BGCOLOR="white" BORDERCOLOR="black">)",
     uR"(</TABLE>)"},
    {20, u"行", uR"(<TR>)", uR"(</TR>)"},
    {21, u"ｾﾙ", uR"(<TD ALIGN="center" VALIGN="top" WIDTH=100 HEIGHT=50 BGCOLOR="white">)", uR"(</TD>)"},
    {22, u"ﾌﾚｰﾑｾｯﾄ", uR"(<FRAMESET ROWS="25%,75%" COLS="">)", uR"(</FRAMESET>)"},
    {23, u"ﾌﾚｰﾑｾﾙ", uR"(<FRAME SRC=".html" NAME="">)", uR"()"},
    {24, u"ﾌｫｰﾑ", uR"(<FORM ENCTYPE="text/plain|multipart/form-data" ACTION="mailto:user@example.jp" METHOD="POST">)",
     uR"(</FORM>)"},
    {25, u"入力形式",
     uR"(<INPUT TYPE="text|password|checkbox|radio|image|hidden|submit|reset|file|button" NAME="input1" VALUE="">)",
     uR"()"},
    {26, u"ﾃｷｽﾄｴﾘｱ", uR"(<TEXTAREA NAME="textarea1" ROWS=5 COLS=60>)", uR"(</TEXTAREA>)"},
    {27, u"選択ﾘｽﾄ", uR"(<SELECT NAME="select1" SIZE=1>)", uR"(</SELECT>)"},
    {28, u"選択項目", uR"(<OPTION VALUE=1>)", uR"()"},
    {29, u"ｽｸﾘﾌﾟﾄ", uR"(<SCRIPT LANGUAGE="JavaScript"><!--)", uR"(// --></SCRIPT>)"},
    {30, u"ｱﾌﾟﾚｯﾄ", uR"(<APPLET CODE=".class" WIDTH=200 HEIGHT=100 ALIGN="left" HSPACE=10>)", uR"(</APPLET>)"},
    {31, u"可変ﾀｸﾞX", uR"(<!--)", uR"(-->)"},
    {32, u"可変ﾀｸﾞY", uR"()", uR"()"},
};

// The settings as start-up leaves them with the defaults and an e-mail address.
struct TagFixture {
  TestApp t;
  TagFixture() {
    t.app.settings.mailAddress = std::u16string(kMail);
    t.app.settings.tagXPrefix = u"<!--";
    t.app.settings.tagXSuffix = u"-->";
  }
  // A document whose undo record holds an older snapshot.
  FakePad& openPad(const std::u16string& text = {}) {
    FakePad& pad = t.openPad(text);
    // Neither this text nor caret 9 is expected after an insertion, so a snapshot that was not
    // taken cannot go unnoticed.
    t.undo() = {u"older snapshot", 9};
    return pad;
  }
};

// Turns a view into a string so that the pieces can be joined with +.
std::u16string s(std::u16string_view v) { return std::u16string(v); }

}  // namespace

TEST(TagTable, HoldsThirtyThreeRowsInButtonOrder) {
  // This has to stop the test: with more rows here than in the table, the loop below would read
  // past the table's end.
  ASSERT_EQ(std::size(kRows), static_cast<size_t>(kTagCount));
  for (const Expected& e : kRows) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(kTagTable[static_cast<size_t>(e.index)].tooltip, e.tooltip);
  }
}

TEST(InsTag, EveryRowOnASelectionACaretAndAnEmptyDocument) {
  for (const Expected& e : kRows) {
    SCOPED_TRACE(e.index);
    const std::u16string wrapped = s(e.prefix) + s(e.suffix);
    {
      TagFixture f;
      FakePad& pad = f.openPad(u"abc");
      pad.pad.setSelLength(3);
      insTag(f.t.app, e.index);
      EXPECT_EQ(pad.pad.Text(), s(e.prefix) + u"abc" + s(e.suffix));
      // The caret ends behind the suffix, at prefix + selection + suffix. For row 8 that is 3 + 3
      // + 4 = 10, where wrapped already holds the 3 and the 4.
      EXPECT_EQ(pad.pad.SelStart(), static_cast<int32_t>(wrapped.size()) + 3);
      EXPECT_EQ(pad.pad.SelLength(), 0);
      EXPECT_EQ(f.t.undo().text, u"abc");
      EXPECT_EQ(f.t.undo().caret, 0);
      EXPECT_TRUE(f.t.app.documents.isChanged(pad));
    }
    {
      TagFixture f;
      FakePad& pad = f.openPad(u"abc");
      // With a caret and no selection, prefix and suffix meet at the caret, which moves behind
      // both: row 8 gives a<B></B>bc and caret 1 + 7 = 8.
      pad.pad.setSelStart(1);
      insTag(f.t.app, e.index);
      EXPECT_EQ(pad.pad.Text(), u"a" + wrapped + u"bc");
      EXPECT_EQ(pad.pad.SelStart(), 1 + static_cast<int32_t>(wrapped.size()));
      EXPECT_EQ(pad.pad.SelLength(), 0);
      EXPECT_EQ(f.t.undo().text, u"abc");
      EXPECT_EQ(f.t.undo().caret, 1);
    }
    {
      TagFixture f;
      FakePad& pad = f.openPad();
      insTag(f.t.app, e.index);
      EXPECT_EQ(pad.pad.Text(), wrapped);
      EXPECT_EQ(pad.pad.SelStart(), static_cast<int32_t>(wrapped.size()));
      // The planted record was not empty, so an empty text here proves that a snapshot is taken
      // even of an empty document.
      EXPECT_EQ(f.t.undo().text, u"");
      EXPECT_EQ(f.t.undo().caret, 0);
    }
  }
}

TEST(InsTag, UndoKeepsTheStartOfTheSelectionNotItsEnd) {
  TagFixture f;
  FakePad& pad = f.openPad(u"0123456789");
  pad.pad.setSelStart(5);
  pad.pad.setSelLength(3);
  insTag(f.t.app, 8);
  EXPECT_EQ(pad.pad.Text(), u"01234<B>567</B>89");
  // The selection starts at 5, so the caret lands at 5 + 3 + 3 + 4 = 15, while the undo record
  // keeps 5.
  EXPECT_EQ(pad.pad.SelStart(), 15);
  EXPECT_EQ(f.t.undo().caret, 5);
}

TEST(InsTag, MailRowsTakeTheAddressAsStoredAtTheClick) {
  struct Case {
    int index;
    std::u16string mail;
    std::u16string text;
  };
  const Case cases[] = {
      {13, u"", uR"(<A HREF="mailto:">x</A>)"},
      {13, u"山田　太郎@例え.jp", uR"(<A HREF="mailto:山田　太郎@例え.jp">x</A>)"},
      {24, u"", uR"(<FORM ENCTYPE="text/plain|multipart/form-data" ACTION="mailto:" METHOD="POST">x</FORM>)"},
      {24, u" 山田@例え.jp ",
       uR"(<FORM ENCTYPE="text/plain|multipart/form-data" ACTION="mailto: 山田@例え.jp " METHOD="POST">x</FORM>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    TagFixture f;
    FakePad& pad = f.openPad(u"x");
    pad.pad.setSelLength(1);
    // Set after the pad is open, so an address copied any earlier would show. It goes in as it
    // stands: an empty one leaves a bare mailto:, and outer blanks and Japanese characters are
    // neither trimmed nor encoded.
    f.t.app.settings.mailAddress = c.mail;
    insTag(f.t.app, c.index);
    EXPECT_EQ(pad.pad.Text(), c.text);
  }
}

TEST(InsTag, VariableTagsDefaultsEmptyYAndAnEmptyFrontPartAfterOk) {
  TagFixture f;
  FakePad& pad = f.openPad(u"abc");

  // Both Y parts empty: the text stays, yet the snapshot is taken and the selection collapses at its end.
  pad.pad.setSelStart(1);
  pad.pad.setSelLength(2);
  insTag(f.t.app, 32);
  EXPECT_EQ(pad.pad.Text(), u"abc");
  EXPECT_EQ(pad.pad.SelStart(), 3);
  EXPECT_EQ(pad.pad.SelLength(), 0);
  EXPECT_EQ(f.t.undo().text, u"abc");
  EXPECT_EQ(f.t.undo().caret, 1);

  pad.pad.setSelStart(0);
  pad.pad.setSelLength(3);
  insTag(f.t.app, 31);
  EXPECT_EQ(pad.pad.Text(), u"<!--abc-->");

  // Replaces all four parts at once, so row 31 now has only a suffix and row 32 only a prefix;
  // either half may be empty on its own.
  confirmVariableTags(f.t.app, {u"", u"</X>", u"<Y>", u""});
  pad.pad.setText(u"abc");
  pad.pad.setSelLength(3);
  insTag(f.t.app, 31);
  EXPECT_EQ(pad.pad.Text(), u"abc</X>");
  // The last insertion left the caret behind </X>, so it has to go back to 0 for <Y> to come
  // first.
  pad.pad.setSelStart(0);
  insTag(f.t.app, 32);
  EXPECT_EQ(pad.pad.Text(), u"<Y>abc</X>");
}

TEST(WrpSel, DoesNothingWithoutADocumentOrForAnUnknownIndex) {
  TagFixture f;
  wrapSelection(f.t.app, u"<B>", u"</B>");
  insTag(f.t.app, 8);
  EXPECT_FALSE(f.t.app.documents.anyOpen());

  FakePad& pad = f.openPad(u"abc");
  // These are the two indexes just outside the valid range 0 to kTagCount - 1. The planted undo
  // record must survive too, so an unknown index has to be turned away before the snapshot is
  // taken.
  insTag(f.t.app, -1);
  insTag(f.t.app, kTagCount);
  EXPECT_EQ(pad.pad.Text(), u"abc");
  EXPECT_EQ(f.t.undo().text, u"older snapshot");
}

namespace {
// Lets the first key through and throws at the second, kTagX2, so that saving breaks off midway
// through the four writes.
class FailingStore : public FakeSettingsStore {
 public:
  void save(const std::u16string& section, const std::u16string& key, const std::u16string& value) override {
    if (key == kTagX2.key) throw Failure(u"書き込みに失敗しました。");
    FakeSettingsStore::save(section, key, value);
  }
};
}  // namespace

TEST(VariableTags, OkSetsMemoryThenWritesTheFourKeysInOrder) {
  TestApp t;
  t.app.settings.tagXPrefix = u"<!--";
  // Nothing has been put in the store, so the value can only come from the settings in memory.
  EXPECT_EQ(currentVariableTags(t.app).x1, u"<!--");

  confirmVariableTags(t.app, {u" <A> ", u"</A>", u"", u"ｙ"});
  EXPECT_EQ(t.app.settings.tagXPrefix, u" <A> ");
  EXPECT_EQ(t.app.settings.tagXSuffix, u"</A>");
  EXPECT_EQ(t.app.settings.tagYPrefix, u"");
  EXPECT_EQ(t.app.settings.tagYSuffix, u"ｙ");
  const std::vector<FakeSettingsStore::Key> order = {keyOf(kTagX1), keyOf(kTagX2), keyOf(kTagY1), keyOf(kTagY2)};
  // Comparing whole vectors checks the count as well as the order: a fifth write or a repeated key
  // would fail.
  EXPECT_EQ(t.store.writes, order);
  EXPECT_EQ((t.store.values[keyOf(kTagX1)]), u" <A> ");
  EXPECT_EQ((t.store.values[keyOf(kTagY2)]), u"ｙ");
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST(VariableTags, AFailedWriteIsReportedAndTheValuesInMemoryStay) {
  FailingStore store;
  TestApp t;
  // TestApp is wired to its own store, so a second App is built with the failing one. It borrows
  // the other services from t, which is why the message turns up in t.ui.
  App app{Services{t.ui, store, t.clipboard, t.printer, t.launcher, t.ftp}};
  confirmVariableTags(app, {u"<X>", u"</X>", u"<Y>", u"</Y>"});
  // This is the last of the four parts, and its key comes after the one that throws. Its presence
  // shows that memory is set before writing begins and is not rolled back.
  EXPECT_EQ(app.settings.tagYSuffix, u"</Y>");
  ASSERT_EQ(t.ui.messages.size(), 1u);
  // The failure's own text comes first, followed by the name of the handler that caught it.
  EXPECT_EQ(t.ui.messages[0].text, u"書き込みに失敗しました。(in cmdOk_Click)");
  EXPECT_EQ(t.ui.messages[0].caption, u"Pelodek");
  EXPECT_EQ(t.ui.messages[0].buttons, MsgButtons::Ok);
}
