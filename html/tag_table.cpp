// SPDX-License-Identifier: GPL-3.0-or-later
#include "html/tag_table.h"

// Holds the texts behind the tag commands and builds the pair that one command inserts. A row's
// position is its index, so moving a row changes what an existing index inserts. Rows that name no
// source are Fixed and are copied as they stand; the others are completed by tagPair from the
// settings it is given, so a changed mail address or variable tag takes effect at the next call.
const std::array<TagRow, kTagCount> kTagTable = {{
    {u"改行", u"", u"<BR>"},
    {u"ｸﾘｱ付き改行", u"", u"<BR CLEAR=\"all\">"},
    {u"ｾﾝﾀﾘﾝｸﾞ", u"<CENTER>", u"</CENTER>"},
    {u"ｲﾝﾃﾞﾝﾄ", u"<BLOCKQUOTE>", u"</BLOCKQUOTE>"},
    {u"横線", u"<HR SIZE=2 WIDTH=80% COLOR=\"black\">", u""},
    {u"整形ﾃｷｽﾄ", u"<PRE>", u"</PRE>"},
    {u"ｺﾒﾝﾄ", u"<!--", u"-->"},
    {u"ﾌｫﾝﾄ", u"<FONT FACE=\"ＭＳ Ｐゴシック\" SIZE=3 COLOR=\"black\">", u"</FONT>"},
    {u"ﾎﾞｰﾙﾄﾞ", u"<B>", u"</B>"},
    {u"ｲﾀﾘｯｸ", u"<I>", u"</I>"},
    {u"画像", u"<IMG SRC=\".jpg\" BORDER=0 ALIGN=\"left\" VSPACE=10 HSPACE=10 WIDTH=150 HEIGHT=100 USERMAP=\"#map1\">",
     u""},
    {u"ｻｳﾝﾄﾞ", u"<BGSOUND SRC=\".mid\" LOOP=-1>", u""},
    {u"ﾘﾝｸ", u"<A HREF=\".html\" TARGET=\"\" NAME=\"\">", u"</A>"},
    {u"ﾒｰﾙ", u"<A HREF=\"mailto:", u"</A>", TagSource::Mail, u"\">"},
    {u"ｸﾘｯｶﾌﾞﾙﾏｯﾌﾟ", u"<MAP NAME=\"map1\">", u"</MAP>"},
    {u"ｴﾘｱ･ﾘﾝｸ", u"<AREA SHAPE=\"rect\" COORDS=0,0,100,100 HREF=\".html\" TARGET=\"\">", u""},
    {u"番号付きﾘｽﾄ", u"<OL TYPE=\"1\">", u"</OL>"},
    {u"番号なしﾘｽﾄ", u"<UL TYPE=\"disc\">", u"</UL>"},
    {u"ﾘｽﾄ項目", u"<LI>", u""},
    {u"表",
     u"<TABLE BORDER=0 CELLPADDING=5 ALIGN=\"left\" VSPACE=10 HSPACE=10 BGCOLOR=\"white\" BORDERCOLOR=\"black\">",
     u"</TABLE>"},
    {u"行", u"<TR>", u"</TR>"},
    {u"ｾﾙ", u"<TD ALIGN=\"center\" VALIGN=\"top\" WIDTH=100 HEIGHT=50 BGCOLOR=\"white\">", u"</TD>"},
    {u"ﾌﾚｰﾑｾｯﾄ", u"<FRAMESET ROWS=\"25%,75%\" COLS=\"\">", u"</FRAMESET>"},
    {u"ﾌﾚｰﾑｾﾙ", u"<FRAME SRC=\".html\" NAME=\"\">", u""},
    {u"ﾌｫｰﾑ", u"<FORM ENCTYPE=\"text/plain|multipart/form-data\" ACTION=\"mailto:", u"</FORM>", TagSource::Mail,
     u"\" METHOD=\"POST\">"},
    {u"入力形式",
     u"<INPUT TYPE=\"text|password|checkbox|radio|image|hidden|submit|reset|file|button\" NAME=\"input1\" VALUE=\"\">",
     u""},
    {u"ﾃｷｽﾄｴﾘｱ", u"<TEXTAREA NAME=\"textarea1\" ROWS=5 COLS=60>", u"</TEXTAREA>"},
    {u"選択ﾘｽﾄ", u"<SELECT NAME=\"select1\" SIZE=1>", u"</SELECT>"},
    {u"選択項目", u"<OPTION VALUE=1>", u""},
    {u"ｽｸﾘﾌﾟﾄ", u"<SCRIPT LANGUAGE=\"JavaScript\"><!--", u"// --></SCRIPT>"},
    {u"ｱﾌﾟﾚｯﾄ", u"<APPLET CODE=\".class\" WIDTH=200 HEIGHT=100 ALIGN=\"left\" HSPACE=10>", u"</APPLET>"},
    {u"可変ﾀｸﾞX", u"", u"", TagSource::VariableX},
    {u"可変ﾀｸﾞY", u"", u"", TagSource::VariableY},
}};

// The index must be 0 to 32: at() throws std::out_of_range for anything else, and a negative index
// becomes a huge size_t and fails the same way. The views are copied into strings, so the pair
// stays valid when the settings change later.
TagPair tagPair(const Settings& settings, int index) {
  const TagRow& row = kTagTable.at(static_cast<size_t>(index));
  switch (row.source) {
    case TagSource::Mail:
      // Row 13 with the mail address "me" gives an opening text that ends in mailto:me, followed
      // by the closing quote and bracket from prefixTail.
      return {std::u16string(row.prefix) + settings.mailAddress + std::u16string(row.prefixTail),
              std::u16string(row.suffix)};
    // The row's own prefix and suffix are empty and are not consulted here.
    case TagSource::VariableX: return {settings.tagXPrefix, settings.tagXSuffix};
    case TagSource::VariableY: return {settings.tagYPrefix, settings.tagYSuffix};
    case TagSource::Fixed: break;
  }
  return {std::u16string(row.prefix), std::u16string(row.suffix)};
}
