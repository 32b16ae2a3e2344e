// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/html_template.h"

// Supplies the HTML skeleton from one constant string, built on the first call and kept until the
// program ends; callers share it by reference, so altering the text takes a copy.
const std::u16string& htmlTemplate() {
  static const std::u16string text =
      u"<HTML>\r\n"
      u"<HEAD>\r\n"
      u"<TITLE>このページのタイトル</TITLE>\r\n"
      u"<META NAME=\"author\" CONTENT=\"作者名\">\r\n"
      u"<META NAME=\"description\" CONTENT=\"このページの紹介\">\r\n"
      u"<META NAME=\"keywords\" CONTENT=\"キーワード1,キーワード2,\u30FB\u30FB\u30FB\">\r\n"
      u"</HEAD>\r\n"
      u"\r\n"
      u"<BODY BGCOLOR=\"white\" BACKGROUND=\".gif\">\r\n"
      u"\r\n"
      u"ここに本文を記入\r\n"
      u"\r\n"
      u"</BODY>\r\n"
      u"</HTML>\r\n";
  return text;
}
