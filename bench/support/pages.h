// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Generated documents shared by the benchmarks.
#include <cstddef>
#include <iterator>
#include <string>

#include "core/code_page.h"

namespace bench {

// Pieces of an ordinary hand-written page, each well formed, mostly short tags with a little text.
inline const char16_t* const kPageUnits[] = {
    u"<H2>今月のお知らせの見出し</H2>\r\n前書きの文章がここに入ります。\r\n",
    u"<P>ここは本文の段落で、<B>強調する語</B>と<I>斜体の語</I>、<A HREF=\"page.html\">次の頁へのリンク</A>があります。続きは明日書く予定です。<BR>\r\n",
    u"<TABLE BORDER=1><TR><TD>一月</TD><TD><B>晴れ</B></TD></TR><TR><TD>二月</TD><TD>雪の日が多かった</TD></TR></TABLE>\r\n",
    u"<UL><LI>一つ目の項目<LI><A HREF=\"x.html\">二つ目</A><LI><FONT COLOR=red>三つ目の項目で赤い字</FONT></UL>\r\n",
    u"<IMG SRC=\"a.gif\" WIDTH=10><HR SIZE=2><!-- 注記 --><DIV>画像の説明<SPAN>小さな字</SPAN><EM>大事な点をここに</EM></DIV>\r\n",
    u"<CENTER><STRONG>お知らせ</STRONG><U>下線</U></CENTER><DL><DT>用語<DD>その意味の長い説明です</DL>\r\n",
};

// A well-formed page of at most targetBytes bytes in code page 932 (65,000 is the largest that opens).
inline std::u16string makePage(size_t targetBytes) {
  std::u16string page = u"<HTML>\r\n<HEAD>\r\n<TITLE>題</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
  const std::u16string end = u"</BODY>\r\n</HTML>\r\n";
  size_t bytes = encodeCp932(page + end).size();
  for (size_t i = 0;; ++i) {
    const std::u16string unit = kPageUnits[i % std::size(kPageUnits)];
    const size_t unitBytes = encodeCp932(unit).size();
    if (bytes + unitBytes > targetBytes) break;
    page += unit;
    bytes += unitBytes;
  }
  return page + end;
}

// The same page grown to about the given number of UTF-16 code units, for documents beyond the open limit.
inline std::u16string makeLongPage(size_t units) {
  std::u16string page;
  for (size_t i = 0; page.size() < units; ++i) page += kPageUnits[i % std::size(kPageUnits)];
  return page;
}

}  // namespace bench
