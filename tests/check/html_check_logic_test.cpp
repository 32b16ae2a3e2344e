// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML check's own logic: places, the next row, edits followed, messages and the command, without the
// library (tests/html_check/ has the library itself).
#include <gtest/gtest.h>

#include "check/html_check.h"
#include "check/html_messages_ja.h"
#include "check/tidy_places.h"
#include "commands/tools_menu.h"
#include "support/test_app.h"

namespace {
using namespace std::string_literals;

TEST(TidyPlaces, MapsTheLibrarysLineAndColumnToTheCharacter) {
  // a tab at column 1 reaches column 9; "😀" is two units but one column; lines end with CR LF, CR and LF.
  const std::u16string text = u"ab\r\n\tx😀y\rline3\n\n末";
  const TidyPlaces places(text);
  struct Case {
    int line, column;
    char16_t character;  // 0: the place is a line end or the text's end
    int32_t shownColumn;
  };
  const Case cases[] = {
      {1, 1, u'a', 1},  {1, 2, u'b', 2}, {1, 3, 0, 3}, {2, 1, u'\t', 1}, {2, 5, u'\t', 1}, {2, 9, u'x', 2},
      {2, 11, u'y', 4}, {3, 5, u'3', 5}, {4, 1, 0, 1}, {5, 1, u'末', 1}, {2, 99, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line << ":" << c.column);
    const int32_t at = places.offsetOf(c.line, c.column);
    ASSERT_GE(at, 0);
    const auto i = static_cast<size_t>(at);
    if (c.character) {
      EXPECT_EQ(text[i], c.character);
    } else {
      EXPECT_TRUE(i == text.size() || text[i] == u'\r' || text[i] == u'\n');
    }
    EXPECT_EQ(places.lineOf(at), c.line);
    EXPECT_EQ(places.columnOf(at), c.shownColumn);
  }
  EXPECT_EQ(places.offsetOf(2, 10), 6) << "the emoji at its first unit";
  // Control characters other than the tab take no column.
  const std::u16string withControls =
      u"a\x01\0\x1F"
      u"b\x7F\fc"s;
  const TidyPlaces controls(withControls);
  EXPECT_EQ(controls.offsetOf(1, 2), 4);
  EXPECT_EQ(controls.offsetOf(1, 3), 5) << "DEL takes one";
  EXPECT_EQ(controls.offsetOf(1, 4), 7);
  const TidyPlaces marked(u"\uFEFFab\uFEFFc");
  EXPECT_EQ(marked.offsetOf(1, 1), 1) << "a leading byte order mark takes no column";
  EXPECT_EQ(marked.offsetOf(1, 4), 4) << "one further on is a character";
  EXPECT_EQ(marked.columnOf(1), 2);
  EXPECT_EQ(places.offsetOf(0, 0), -1);
  EXPECT_EQ(places.offsetOf(9, 1), static_cast<int32_t>(text.size()));
  // Out of order look-ups give the same as in order ones.
  EXPECT_EQ(places.offsetOf(1, 2), 1);
  EXPECT_EQ(places.offsetOf(2, 11), 8);
}

TEST(NextProblemRow, GoesOnFromTheCaretAndFromTheRowLastGoneTo) {
  const std::vector<int32_t> places{5, 5, 20, -1, 40};
  struct Case {
    int32_t caret;
    std::optional<size_t> current, expected;
  };
  const Case cases[] = {
      {0, {}, 0},  {5, {}, 2}, {5, 0, 1},
      {5, 1, 2},   {20, 2, 4}, {40, 4, 0},  // from the last one back to the top, past the row without a place
      {41, {}, 0}, {6, 1, 2},               // the caret left the row's place
  };
  for (const Case& c : cases) EXPECT_EQ(nextProblemRow(places, c.caret, c.current), c.expected) << c.caret;
  EXPECT_EQ(nextProblemRow(std::vector<int32_t>{-1, -1}, 0, {}), std::nullopt);
}

TEST(FollowEdit, PlacesMoveWithTheTextAroundThem) {
  std::vector<int64_t> places{0, 4, 5, 9, 12, -1};
  followEdit(places, 5, 3, 0);  // typed at 5: the character at 5 moves on
  EXPECT_EQ(places, (std::vector<int64_t>{0, 4, 8, 12, 15, -1}));
  followEdit(places, 8, 0, 5);  // 8..12 gone: the place inside it goes to where it was
  EXPECT_EQ(places, (std::vector<int64_t>{0, 4, 8, 8, 10, -1}));
  followEdit(places, 2, 1, 4);  // 2..5 replaced by one unit
  EXPECT_EQ(places, (std::vector<int64_t>{0, 3, 5, 5, 7, -1}));
}

TEST(HtmlMessages, JapaneseFilledInTheLibrarysArgumentOrderElseEnglish) {
  struct Case {
    HtmlDiagnostic d;
    std::u16string expected;
  };
  const Case cases[] = {
      {{3, 1, HtmlProblemKind::Warning, "REPEATED_ATTRIBUTE", "", {"<p>", "b", "class"}},
       u"<p> の属性 \"class\" が繰り返されています（値 \"b\" は捨てられます）"},
      {{3, 1, HtmlProblemKind::Warning, "TAG_NOT_ALLOWED_IN", "", {"plain text", "head"}},
       u"テキスト は <head> 要素の中には書けません"},
      {{3, 1, HtmlProblemKind::Warning, "MISSING_ENDTAG_BEFORE", "", {"b", "</div>"}},
       u"</div> の前に </b> がありません"},
      // A percent sign in an argument is only text.
      {{3, 1, HtmlProblemKind::Warning, "UNKNOWN_ENTITY", "", {"&%1x"}},
       u"& がエスケープされていないか、実体参照 \"&%1x\" が知らないものです"},
      {{0, 0, HtmlProblemKind::Info, "NOT_IN_THE_TABLE", "a message of the library", {}}, u"a message of the library"},
  };
  for (const Case& c : cases) EXPECT_EQ(htmlMessageText(c.d), c.expected) << c.d.key;
  const auto table = japaneseHtmlMessages();
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                             [](const JapaneseHtmlMessage& a, const JapaneseHtmlMessage& b) { return a.key < b.key; }));
  EXPECT_GE(table.size(), 60U);
}

// A library that answers with the messages given, and notes the page it was given.
struct ScriptedChecker : HtmlChecker {
  bool check(std::string_view utf8Page, size_t limit, HtmlDiagnostics& out) override {
    pages.emplace_back(utf8Page);
    out = {};
    for (const HtmlDiagnostic& d : messages) {
      if (out.total++ < limit) out.messages.push_back(d);
    }
    return works;
  }
  bool works = true;
  std::vector<HtmlDiagnostic> messages;
  std::vector<std::string> pages;
};

TEST(CheckActiveDocument, ShowsTheRowsInTheTextsOrderWithTheDocumentsTitle) {
  TestApp t;
  ScriptedChecker checker;
  checker.messages = {
      {0, 0, HtmlProblemKind::Info, "STRING_CONTENT_LOOKS", "", {"HTML5"}},
      {2, 3, HtmlProblemKind::Warning, "MISSING_ATTRIBUTE", "", {"<img>", "alt"}},
      {1, 2, HtmlProblemKind::Error, "UNEXPECTED_ENDTAG", "", {"b"}},
  };
  t.app.htmlChecker = &checker;
  FakePad& pad = t.openPad(u"a<\rb\t<img>");
  t.setFile(pad, u"/site/page.html");
  runToolsMenu(t.app, ToolsMenuCommand::HtmlCheck);
  ASSERT_EQ(checker.pages, std::vector<std::string>{"a<\nb\t<img>"}) << "a lone CR goes as LF";
  ASSERT_EQ(t.ui.htmlChecks.size(), 1U);
  const HtmlCheckReport& r = t.ui.htmlChecks[0].report;
  EXPECT_EQ(t.ui.htmlChecks[0].pad, &pad);
  EXPECT_EQ(r.documentTitle, u"/site/page.html");
  ASSERT_EQ(r.problems.size(), 3U);
  EXPECT_EQ(r.problems[0].place, 1);
  EXPECT_EQ(r.problems[0].text, u"ここにあるはずのない </b> があります");
  EXPECT_EQ(r.problems[1].place, 4);  // column 3 lies in the tab's stretch
  EXPECT_EQ(r.problems[1].line, 2);
  EXPECT_EQ(r.problems[1].column, 2);
  EXPECT_EQ(r.problems[2].place, -1);
  EXPECT_EQ(pad.pad.Text(), u"a<\rb\t<img>");
  EXPECT_TRUE(t.ui.busyChanges.size() == 2 && !t.ui.busyChanges.back().busy);
  EXPECT_TRUE(t.ui.messageTexts().empty());
}

TEST(CheckActiveDocument, SaysSoWhenTheLibraryCannotBeLoadedAndDoesNothingWithoutADocument) {
  TestApp t;
  runToolsMenu(t.app, ToolsMenuCommand::HtmlCheck);
  runToolsMenu(t.app, ToolsMenuCommand::NextProblem);
  EXPECT_TRUE(t.ui.messageTexts().empty());
  EXPECT_TRUE(t.ui.nextProblemPads.empty());

  ScriptedChecker checker;
  checker.works = false;
  t.app.htmlChecker = &checker;
  FakePad& pad = t.openPad(u"<p>");
  runToolsMenu(t.app, ToolsMenuCommand::HtmlCheck);
  EXPECT_EQ(t.ui.messageTexts(), std::vector<std::u16string>{u"HTMLの検査に使うﾗｲﾌﾞﾗﾘ (libtidy) を読み込めません。"});
  EXPECT_TRUE(t.ui.htmlChecks.empty());
  runToolsMenu(t.app, ToolsMenuCommand::NextProblem);
  EXPECT_EQ(t.ui.nextProblemPads, std::vector<PadWindow*>{&pad});
}

TEST(CheckActiveDocument, KeepsTheLimitAndCountsWhatItLeftOut) {
  TestApp t;
  ScriptedChecker checker;
  checker.messages.assign(kHtmlCheckLimit + 7, {1, 1, HtmlProblemKind::Warning, "X", "x", {}});
  t.app.htmlChecker = &checker;
  t.openPad(u"<p>");
  runToolsMenu(t.app, ToolsMenuCommand::HtmlCheck);
  ASSERT_EQ(t.ui.htmlChecks.size(), 1U);
  EXPECT_EQ(t.ui.htmlChecks[0].report.problems.size(), kHtmlCheckLimit);
  EXPECT_EQ(t.ui.htmlChecks[0].report.omitted, 7U);
}

}  // namespace
