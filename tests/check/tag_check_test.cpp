// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "check/check_fixture.h"
#include "check/tag_check.h"
#include "check/tag_pair_file.h"
#include "support/reference_tag_check.h"

namespace {

// Runs the tag check against fake windows and compares what the user would see with fixed texts.
// Each test sets up a CheckFixture, whose folder may hold the pair file PelodekC.ini, opens a
// document in a fake pad and calls prcChk, directly or through the fixture's check. The fake UI
// records the messages, busy pointer changes and loaded pads, and its onMessage hook lets a test
// look at or disturb the state while a message is up. A completed check gives two messages: the
// start text and then one verdict. The last test compares random documents with a reference that
// does the steps literally.
const std::u16string kStart = u"簡易文法ﾁｪｯｸを始めます";
const std::u16string kFine = u"問題ないようです ～(^o^)～";

struct CheckCase {
  std::u16string document;
  // The pair file as UTF-8 text; nullptr: there is none.
  const char* ini;
  // The verdict only; the start message is the same for each row and is put in front of it when
  // comparing.
  std::u16string message;
};

// Pairs are looked up in an upper-cased copy of the document, so the pair file has to use
// capitals. A pair written as <b>,</b> finds nothing, which is why "<b>x" passes with it further
// down.
const char* const kB = "<B>,</B>\r\n";

// The first fault found ends the check, so the rows also pin the order of the stages. "a < b"
// without a pair file reports the missing ">", because that balance is tested before the file is
// read; "<b>x</b>" passes the balance and gets as far as the failure from redIni.
TEST(TagCheck, GivesTheOneMessageOfEachCase) {
  const CheckCase cases[] = {
      // Lone tags go first, then the pair closes the copy to nothing.
      {u"<p>Hello<br>world</p>", "<P>,</P>\r\n", kFine},
      {u"<img src=a.gif", "", u"<IMG  が閉じていません"},
      {u"<img src=x <b>bold</b>", "", u"<IMG  が閉じていません"},
      {u"<hr size=2 <b>", "", u"<HR  が閉じていません"},
      {u"<hr size=2>", "", kFine},
      {u"<meta name=a content=b><spacer type=block><area shape=rect><frame src=a><li class=x>", "", kFine},
      {u"<br><BR><dd><dt><li>a<li>b<br clear=all>", "", kFine},
      // Without a space after the name a tag only counts in the balance of < and >.
      {u"<IMG>", "", kFine},
      {u"<img\r\nsrc=a>", "", kFine},
      {u"<img\r\nsrc=a", "", u"> が足りません。"},
      {u"a --> b", "", u"余分な--> があります"},
      {u"<!-- a", "", u"--> が足りません"},
      {u"--> <!--", "", u"<!-- より前に --> があります"},
      {u"<!-- x --> <!-- y -->", "", kFine},
      {u"<!-- <b> -->x", kB, kFine},
      // The empty-tag stage runs before the comments: it takes the comment's end with the tag.
      {u"<!-- <img src=x -->", "", u"--> が足りません"},
      {u"<xmp><b></xmp>", kB, kFine},
      {u"<xmp>", "", u"</XMP> が足りません"},
      {u"</xmp><xmp>", "", u"<XMP> より前に </XMP> があります"},
      {u"a < b", "", u"> が足りません。"},
      {u"a > b", "", u"余分な > があります。"},
      {u"a < b", nullptr, u"> が足りません。"},
      {u"<B><I>X</I></B>", "<B>,</B>\r\n<I>,</I>\r\n", kFine},
      {u"<I><B>X</B></I>", "<B>,</B>\r\n<I>,</I>\r\n", kFine},
      {u"<table border=1><tr><td>x</td></tr></table>", "<TABLE,</TABLE>\r\n<TR>,</TR>\r\n<TD>,</TD>\r\n", kFine},
      // A ">" between the two is enough to keep what lies between for the later pairs.
      {u"<[> {]", "[,]\r\n{,}\r\n", u"} が足りません"},
      {u"<div><div>a</div></div>", "<DIV,</DIV>\r\n", kFine},
      {u"<div><div>a</div>", "<DIV,</DIV>\r\n", u"</DIV> が足りません"},
      {u"</b><b>", kB, u"<B> より前に </B> があります"},
      {u"x</b>", kB, u"余分な</B> があります"},
      {u"<b>x", kB, u"</B> が足りません"},
      {u"<b>x</b><b>y", "<I>,</I>\r\n<B>,</B>\r\n", u"</B> が足りません"},
      {u"<b>x</b>", "<b>,</b>\r\n", kFine},
      {u"<b>x", "<b>,</b>\r\n", kFine},
      {u"<a href=x>y", "\"<A \",\"</A>\"\r\n", u"</A> が足りません"},
      // Full-width letters are upper-cased too.
      {u"<ｂ>x", "<Ｂ>,</Ｂ>\r\n", u"</Ｂ> が足りません"},
      {u"", kB, kFine},
      {u"<b>x</b>", "", kFine},
      {u"<b>x</b>", "\r\n\r\n", kFine},
      {u"<b>x</b>", nullptr, u"ファイルが見つかりません。 (in redIni)"},
      {u"<b>x</b>", "<B>,</B>\r\n<I>", u"ファイルにこれ以上データがありません。 (in redIni)"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(show(c.document));
    CheckFixture f;
    // An empty text still writes a file, which means no pairs and a good verdict; with nullptr the
    // file is absent and the check ends in redIni's message.
    if (c.ini) f.writeIni(c.ini);
    const auto messages = f.check(c.document);
    // The whole list is compared, so a second verdict or a lost start message fails as well.
    EXPECT_EQ(show(messages), show(std::vector<std::u16string>{kStart, c.message}));
    for (const auto& m : f.t.ui.messages) {
      EXPECT_EQ(m.caption, u"Pelodek");
      EXPECT_EQ(m.buttons, MsgButtons::Ok);
      EXPECT_EQ(m.icon, MsgIcon::None);
    }
    // One change to busy and one back. This has to be an ASSERT, because the next lines index both
    // entries.
    ASSERT_EQ(f.t.ui.busyChanges.size(), 2u);
    EXPECT_TRUE(f.t.ui.busyChanges[0].busy);
    EXPECT_FALSE(f.t.ui.busyChanges[1].busy);
    EXPECT_EQ(f.t.ui.busyChanges[0].scope, BusyScope::Screen);
    EXPECT_EQ(f.t.ui.busyChanges[1].scope, BusyScope::Screen);
    EXPECT_FALSE(f.t.ui.loadedPads.back()->chkVisible);
  }
}

// The hook reads the box at the moment of each message, since the box is hidden again once prcChk
// returns. In the table row the TABLE tags are cut first and what stood between them stays,
// because it holds a ">"; that leaves "<TR>X" when the missing </TR> is reported.
TEST(TagCheck, ScratchBoxShowsTheCopyAsFarAsReducedWhileAMessageIsShown) {
  struct Case {
    std::u16string document;
    std::u16string copyAtMessage;
  };
  const Case cases[] = {
      {u"<br>x<!-- a", u"X<!-- A"},
      {u"<p>Hello<br>world</p>", u""},
      {u"<b>a</b><!-- c -->", u"<B>A</B>"},  // no pair file: redIni's message over the reduced copy
      {u"<table><tr>x</table>", u"<TR>X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.document));
    CheckFixture f;
    // Only these two documents get a pair file. "<br>x<!-- a" needs none, because the open comment
    // ends the check before the pairs are read, and the third row is there to meet the missing
    // file.
    if (c.document.starts_with(u"<p>")) f.writeIni("<P>,</P>");
    if (c.document.starts_with(u"<table>")) f.writeIni("<TABLE>,</TABLE>\n<TR>,</TR>\n");
    std::vector<std::pair<std::u16string, bool>> seen;
    FakePad& pad = f.t.openPad(c.document);
    f.t.ui.onMessage = [&](const FakeUi::Message&) { seen.push_back({pad.chk.Text(), pad.chkVisible}); };
    prcChk(f.t.app, f.t.features.tagLists);
    // Stops here if a message is missing, as both entries are indexed below.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].second);  // the start message comes before the box is shown
    EXPECT_TRUE(seen[1].second);
    EXPECT_EQ(show(seen[1].first), show(c.copyAtMessage));
    EXPECT_FALSE(pad.chkVisible);
  }
}

TEST(TagCheck, LeavesTheDocumentAndTheUndoRecordAlone) {
  CheckFixture f;
  f.writeIni(kB);
  const std::u16string text = u"<html>\r\n<b>bold</b> <img src=a.gif> <!-- note -->\r\n</html>";
  int32_t n = 0;
  FakePad& pad = f.t.openPad(text, &n);
  // A selection away from the start and not empty, so that a check which reset it to 0 would be
  // noticed.
  pad.pad.setSelStart(7);
  pad.pad.setSelLength(3);
  // Filled with recognisable values to show that the check neither replaces nor clears the record.
  f.t.undo() = UndoRecord{u"earlier", 4};
  int changes = 0;
  // Counts the pad's change events: even a write that put the same text back would show up here.
  pad.pad.Change = [&] { ++changes; };
  prcChk(f.t.app, f.t.features.tagLists);
  // Makes sure the check went through to its good verdict; one that stopped early would leave the
  // document alone for the wrong reason.
  EXPECT_EQ(f.t.ui.messageTexts().back(), kFine);
  EXPECT_EQ(pad.pad.Text(), text);
  EXPECT_EQ(pad.pad.SelStart(), 7);
  EXPECT_EQ(pad.pad.SelLength(), 3);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(f.t.undo().text, u"earlier");
  EXPECT_EQ(f.t.undo().caret, 4);
  EXPECT_FALSE(f.t.app.documents.record(n)->changed());
}

// The lists live in the application's features and outlast a check, so each check has to replace
// them rather than add to them.
TEST(TagCheck, RebuildsThePairListsAtEveryCheck) {
  CheckFixture f;
  f.writeIni("<B>,</B>\r\n<I>,</I>\r\n");
  f.check(u"x");
  EXPECT_EQ(f.t.features.tagLists.opening, (std::vector<std::u16string>{u"<B>", u"<I>"}));
  EXPECT_EQ(f.t.features.tagLists.closing, (std::vector<std::u16string>{u"</B>", u"</I>"}));
  f.writeIni("<U>,</U>\r\n");
  f.t.ui.messages.clear();
  EXPECT_EQ(f.check(u"<u>x").back(), u"</U> が足りません");
  EXPECT_EQ(f.t.features.tagLists.opening, std::vector<std::u16string>{u"<U>"});
  // When reading fails, the lists must end up empty and not keep the <U> pair of the check before.
  std::filesystem::remove(f.folder / "PelodekC.ini");
  f.check(u"x");
  EXPECT_TRUE(f.t.features.tagLists.opening.empty());
  EXPECT_TRUE(f.t.features.tagLists.closing.empty());
}

TEST(TagCheck, UnexpectedFailureRestoresPointerAndBoxAndGoesOn) {
  CheckFixture f;
  f.writeIni(kB);
  FakePad& pad = f.t.openPad(u"<b>x");
  int shown = 0;
  f.t.ui.onMessage = [&](const FakeUi::Message&) {
    // The second message is the verdict, shown while the pointer is busy and the box visible, so
    // throwing here tests the clean-up on the way out.
    if (++shown == 2) throw Failure(7, u"メモリが不足しています。");
  };
  // The failure has to reach the caller and not be turned into a message.
  EXPECT_THROW(prcChk(f.t.app, f.t.features.tagLists), Failure);
  EXPECT_FALSE(pad.chkVisible);
  ASSERT_EQ(f.t.ui.busyChanges.size(), 2u);
  EXPECT_FALSE(f.t.ui.busyChanges[1].busy);
}

// The check runs while the start message is up; a document changed after that all the same is checked again.
TEST(TagCheck, ChecksAgainWhenTheDocumentChangedWhileTheStartMessageWasUp) {
  CheckFixture f;
  f.writeIni(kB);
  FakePad& pad = f.t.openPad(u"<b>x");
  f.t.ui.onMessage = [&](const FakeUi::Message&) {
    // The start message is already recorded when the hook runs, so a size of 1 picks out that one.
    // The old text would give the verdict about </B>; the new one closes its <b> but leaves a
    // comment open.
    if (f.t.ui.messages.size() == 1) pad.pad.setText(u"<b>x</b><!-- y");
  };
  prcChk(f.t.app, f.t.features.tagLists);
  EXPECT_EQ(show(f.t.ui.messageTexts()), show(std::vector<std::u16string>{kStart, u"--> が足りません"}));
  // The box keeps its text after it is hidden. Nothing was cut from it, because the open comment
  // ended the check before the pairs.
  EXPECT_EQ(show(pad.chk.Text()), show(u"<B>X</B><!-- Y"));
}

// Covers both commands, as the tag stripping also has to cope with there being no active document.
TEST(TagCheck, WithoutADocumentDoesNothing) {
  CheckFixture f;
  prcChk(f.t.app, f.t.features.tagLists);
  delPair(f.t.app, u"<", u">");
  EXPECT_TRUE(f.t.ui.messages.empty());
  EXPECT_TRUE(f.t.ui.busyChanges.empty());
}

// The real check cuts a gap buffer; it must give exactly what the steps give when done literally.
TEST(TagCheck, AgreesWithTheLiteralStepsOnRandomDocuments) {
  // Whole tags stand beside halves such as "<td", "<B" and "b>", so that joining them by chance
  // makes valid tags, broken ones and tags that run into each other.
  const std::u16string pieces[] = {u"<",    u">",     u"/",      u"-",        u"!",    u" ",     u"x",     u"\r\n",
                                   u"<b>",  u"</b>",  u"<i>",    u"</I>",     u"<!--", u"-->",   u"<xmp>", u"</xmp>",
                                   u"<br>", u"<li>",  u"<img ",  u"<hr ",     u"<td",  u"</td>", u"<a ",   u"</a>",
                                   u"<TR>", u"</tr>", u"<table", u"</table>", u"<B",   u"b>",    u"ｂ"};
  // The last two choices pair single characters instead of tags, which gives far more matches,
  // also inside what other stages left over.
  const char* const iniChoices[] = {"",
                                    "<B>,</B>\n<I>,</I>\n",
                                    "<TABLE,</TABLE>\n<TR>,</TR>\n<TD,</TD>\n",
                                    "\"<A \",</A>\n<B>,</B>\n<TD,</TD>\n",
                                    "<,>\n",
                                    "B,/\n-,!\n"};
  // A fixed seed makes a failing round come back with the same document on the next run.
  std::mt19937 rng(20240607);
  CheckFixture f;
  for (int round = 0; round < 3000; ++round) {
    std::u16string doc;
    const int count = static_cast<int>(rng() % 24);
    for (int i = 0; i < count; ++i) doc += pieces[rng() % std::size(pieces)];
    const char* ini = iniChoices[rng() % std::size(iniChoices)];
    SCOPED_TRACE(show(doc) + " / " + ini);

    f.writeIni(ini);
    // A new application for each round, so no messages or lists carry over; only the folder with
    // the pair file is shared.
    TestApp t;
    t.app.programFolder = f.folder;
    FakePad& pad = t.openPad(doc);
    std::u16string copyAtLast;
    // Overwritten at each message, so after the check it holds the copy as it was at the verdict.
    t.ui.onMessage = [&](const FakeUi::Message&) { copyAtLast = pad.chk.Text(); };
    prcChk(t.app, t.features.tagLists);
    auto messages = t.ui.messageTexts();
    // The reference gives verdicts only, so the start message is taken off before comparing.
    messages.erase(messages.begin());

    // The reference gets its pairs from the same reader as the real check; this compares the steps
    // and not the reading of the file.
    const auto expected = ReferenceTagCheck::run(doc, readTagPairs(fromUtf8(ini)));
    ASSERT_EQ(show(messages), show(expected.messages));
    ASSERT_EQ(show(copyAtLast), show(expected.copy));
  }
}

}  // namespace
