// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "check/check_fixture.h"
#include "check/tag_pair_file.h"
#include "core/case_fold.h"

namespace {

// Checks the tag pair file in the source tree's data folder, both as bytes and through the tag
// check that uses it. lastMessage() opens a page in a new TestApp whose program folder is that
// data folder, runs the check and gives the last message shown. Well-formed pages must end with
// kFine, faulty ones with the message naming the missing or surplus closing tag. A change to the
// shipped pairs can therefore fail these tests without any change in the code.
const std::filesystem::path kData = std::filesystem::path(PELODEK_SOURCE_DIR) / "data";
const std::u16string kFine = u"問題ないようです ～(^o^)～";

// A program of its own for each page keeps earlier messages out. back() needs at least one
// message, so the check has to say something about a fine page too.
std::u16string lastMessage(const std::u16string& page) {
  TestApp t;
  t.app.programFolder = kData;
  t.openPad(page);
  prcChk(t.app, t.features.tagLists);
  return t.ui.messageTexts().back();
}

TEST(ShippedTagPairs, AreUpperCaseLinesInCodePage932) {
  // Binary, so that the CR LF pairs arrive as they are stored.
  std::ifstream in(kData / "PelodekC.ini", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Stops the test here, as a file that cannot be opened also reads as no bytes.
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_EQ(bytes[i - 1], '\r') << "at byte " << i;
    }
  }
  const TagPairs pairs = readTagPairFile(kData / "PelodekC.ini");
  EXPECT_FALSE(pairs.failure);
  // A lower bound, so that pairs can be added without touching the test.
  EXPECT_GE(pairs.opening.size(), 30u);
  for (size_t i = 0; i < pairs.opening.size(); ++i) {
    // A text equal to its own upper-case form has no lower-case letter: "<b>" would become "<B>"
    // and fail. The two lists run in parallel, one index naming a pair.
    EXPECT_EQ(pairs.opening[i], toUpperUnits(pairs.opening[i]));
    EXPECT_EQ(pairs.closing[i], toUpperUnits(pairs.closing[i]));
  }
}

TEST(ShippedTagPairs, PassTheTemplateAndWellFormedPages) {
  // The first page is in upper case, the second in lower case against the upper-case pairs, so
  // matching must ignore case. The second also leaves <li>, <dt>, <dd> and <option> unclosed and
  // nests one table in another, none of which may be reported.
  const std::u16string pages[] = {
      u"<HTML>\r\n<HEAD>\r\n<TITLE>このページのタイトル</TITLE>\r\n"
      u"<META NAME=\"author\" CONTENT=\"作者名\">\r\n"
      u"<META NAME=\"description\" CONTENT=\"このページの紹介\">\r\n"
      u"<META NAME=\"keywords\" CONTENT=\"キーワード1,キーワード2,・・・\">\r\n</HEAD>\r\n\r\n"
      u"<BODY BGCOLOR=\"white\" BACKGROUND=\".gif\">\r\n\r\nここに本文を記入\r\n\r\n</BODY>\r\n</HTML>\r\n",
      u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html lang=\"ja\">\r\n<head>\r\n"
      u"<title>日記</title>\r\n<style type=\"text/css\"><!-- p { margin: 0 } --></style>\r\n</head>\r\n<body>\r\n"
      u"<h1 align=center>今日の<em>日記</em></h1>\r\n<p>晴れ。<b>暑い</b><i>日</i>だった。<br>\r\n"
      u"<a href=\"a.html\"><img src=\"a.gif\" alt=\"a\"></a>\r\n<hr size=2>\r\n"
      u"<div class=\"menu\"><ul>\r\n<li><a href=\"x.html\">x</a>\r\n<li><a href=\"y.html\"><font color=red>y</font></a>\r\n"
      u"</ul></div>\r\n<table border=1 cellpadding=5>\r\n<caption>表</caption>\r\n<thead><tr><th>名前</th><th>値</th></tr></thead>\r\n"
      u"<tr><td align=\"center\">a</td><td><table><tr><td>1</td></tr></table></td></tr>\r\n</table>\r\n"
      u"<form action=\"mailto:x@example.jp\" method=\"POST\"><select name=s><option value=1>一</select>\r\n"
      u"<textarea name=t rows=5 cols=60></textarea><input type=submit></form>\r\n"
      u"<script language=\"JavaScript\"><!--\r\ndocument.write(\"x\");\r\n// --></script>\r\n"
      u"<center><blockquote><pre>  整形</pre></blockquote></center>\r\n<map name=\"map1\"><area shape=\"rect\" "
      u"coords=0,0,100,100 href=\"a.html\"></map>\r\n<dl><dt>語<dd>意味</dl>\r\n<ol type=\"1\"><li>一</ol>\r\n"
      u"<span>a<sub>1</sub><sup>2</sup><small>s</small><u>u</u><strong>s</strong></span>\r\n"
      u"<h2>二</h2><h3>三</h3><h4>四</h4><h5>五</h5><h6>六</h6>\r\n</body>\r\n</html>\r\n",
      u"<html><frameset rows=\"25%,75%\" cols=\"\"><frame src=\"a.html\" name=\"\"><frame src=\"b.html\">"
      u"</frameset></html>",
  };
  // Compared as UTF-8, so that a failure prints readable text; the remaining pages are still
  // checked after one fails.
  for (const auto& page : pages) EXPECT_EQ(show(lastMessage(page)), show(kFine)) << show(page);
}

TEST(ShippedTagPairs, FindAnUnclosedBoldTableOrLink) {
  // The pages are in lower case, but the message names the closing tag in upper case, as the pair
  // file has it. In the last page one <b> meets two </b>, so one is surplus.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"<html><body><b>太字</body></html>", u"</B> が足りません"},
      {u"<html><body><table border=1><tr><td>x</td></tr></body></html>", u"</TABLE> が足りません"},
      {u"<html><body><a href=\"x.html\">リンク</body></html>", u"</A> が足りません"},
      {u"<html><body><b>x</b></b></body></html>", u"余分な</B> があります"},
  };
  for (const auto& [page, message] : cases) EXPECT_EQ(show(lastMessage(page)), show(message)) << show(page);
}

}  // namespace
