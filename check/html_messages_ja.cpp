// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/html_messages_ja.h"

#include <algorithm>
#include <array>

#include "core/utf.h"

namespace {

// Sorted by key.
constexpr JapaneseHtmlMessage kMessages[] = {
    {"ADDED_MISSING_CHARSET", u"%1 に文字コードを示す <meta charset=...> がありません"},
    {"ANCHOR_NOT_UNIQUE", u"%1 のアンカー \"%2\" はすでに定義されています"},
    {"APOS_UNDEFINED", u"実体参照 &apos; は XML と XHTML でしか定義されていません"},
    {"ATTRIBUTE_IS_NOT_ALLOWED", u"%1 の属性 \"is\" は自律カスタム要素には使えません"},
    {"ATTRIBUTE_VALUE_REPLACED", u"%1 の属性 \"%2\" の正しくない値 \"%3\" は置き換えられます"},
    {"ATTR_VALUE_NOT_LCASE", u"%1 の属性値 \"%2\" は XHTML では小文字でなければなりません"},
    {"BACKSLASH_IN_URI", u"%1 の URI にバックスラッシュがあります。打ち間違いではありませんか"},
    {"BAD_ATTRIBUTE_VALUE", u"%1 の属性 \"%2\" の値 \"%3\" は正しくありません"},
    {"BAD_ATTRIBUTE_VALUE_REPLACED", u"%1 の属性 \"%2\" の値 \"%3\" は正しくないので置き換えられます"},
    {"BAD_CDATA_CONTENT", u"ここには '<' + '/' + 英字を書けません"},
    {"BAD_SUMMARY_HTML5", u"%1 要素の summary 属性は HTML5 では廃止されています"},
    {"CANT_BE_NESTED", u"%1 は入れ子にできません"},
    {"COERCE_TO_ENDTAG", u"<%1> は </%2> の誤りと思われます"},
    {"CONTENT_AFTER_BODY", u"body の終わりの後に内容があります"},
    {"CUSTOM_TAG_DETECTED", u"自律カスタム要素 %1 を %2 として扱います"},
    {"DISCARDING_UNEXPECTED", u"ここにあるはずのない %1 があります"},
    {"DOCTYPE_AFTER_TAGS", u"<!DOCTYPE> は要素の後には書けません"},
    {"DUPLICATE_FRAMESET", u"FRAMESET 要素が繰り返されています"},
    {"ELEMENT_NOT_EMPTY", u"%1 要素が空でないか、閉じていません"},
    {"ELEMENT_VERS_MISMATCH_ERROR", u"%1 要素は %2 では使えません"},
    {"ELEMENT_VERS_MISMATCH_WARN", u"%1 要素は %2 では使えません"},
    {"ENCODING_MISMATCH", u"指定の入力文字コード (%1) が実際の文字コード (%2) と合いません"},
    {"ESCAPED_ILLEGAL_URI", u"%1 の URI の形が正しくありません（エスケープが要ります）"},
    {"FIXED_BACKSLASH", u"%1 の URI のバックスラッシュはスラッシュにすべきです"},
    {"FOUND_STYLE_IN_BODY", u"<body> の中に <style> があります"},
    {"ID_NAME_MISMATCH", u"%1 の id 属性と name 属性の値が違います"},
    {"ILLEGAL_NESTING", u"%1 は入れ子にすべきではありません"},
    {"ILLEGAL_URI_CODEPOINT", u"%1 の URI に使えない文字があります"},
    {"ILLEGAL_URI_REFERENCE", u"%1 の URI のエスケープが正しくありません"},
    {"INSERTING_AUTO_ATTRIBUTE", u"%1 に属性 \"%2\" がありません（値 \"%3\" で補われます）"},
    {"INSERTING_TAG", u"<%1> が省略されています"},
    {"INVALID_ATTRIBUTE", u"%1 の属性名 \"%2\"（値 \"%3\"）は正しくありません"},
    {"INVALID_NCR", u"%1 の数値文字参照 %2 は正しくありません"},
    {"INVALID_SGML_CHARS", u"%1 に使えない文字コード %2 があります"},
    {"INVALID_UTF16", u"%1 に UTF-16 として正しくないサロゲートペアがあります（文字コード %2）"},
    {"INVALID_UTF8", u"%1 に UTF-8 として正しくないバイトがあります（文字コード %2）"},
    {"INVALID_XML_ID", u"%1 の name 属性を id に写せません"},
    {"JOINING_ATTRIBUTE", u"%1 の属性 \"%2\" が繰り返されています（値はつなげられます）"},
    {"MALFORMED_COMMENT", u"コメントの中に \"-\" が続いています（\"=\" に置き換えられます）"},
    {"MALFORMED_COMMENT_DROPPING", u"ハイフンが足りないので、コメントらしきものは捨てられます"},
    {"MALFORMED_COMMENT_EOS", u"コメントが終わらないうちに文書が終わりました"},
    {"MALFORMED_COMMENT_WARN", u"コメントの中にハイフンが続いています"},
    {"MALFORMED_DOCTYPE", u"<!DOCTYPE> の形が正しくありません"},
    {"MISMATCHED_ATTRIBUTE_ERROR", u"%1 の属性 \"%2\" は %3 では使えません"},
    {"MISMATCHED_ATTRIBUTE_WARN", u"%1 の属性 \"%2\" は %3 では使えません"},
    {"MISSING_ATTRIBUTE", u"%1 に \"%2\" 属性がありません"},
    {"MISSING_ATTR_VALUE", u"%1 の属性 \"%2\" に値がありません"},
    {"MISSING_DOCTYPE", u"<!DOCTYPE> 宣言がありません"},
    {"MISSING_ENDTAG_BEFORE", u"%2 の前に </%1> がありません"},
    {"MISSING_ENDTAG_FOR", u"</%1> がありません"},
    {"MISSING_ENDTAG_OPTIONAL", u"省略できる終了タグ </%1> がありません"},
    {"MISSING_IMAGEMAP", u"%1 はクライアント側イメージマップを使うべきです"},
    {"MISSING_QUOTEMARK", u"%1 の属性値を閉じる引用符がありません"},
    {"MISSING_QUOTEMARK_OPEN", u"属性 \"%1\" の値が引用符で囲まれていません"},
    {"MISSING_SEMICOLON", u"実体参照 \"%1\" が ';' で終わっていません"},
    {"MISSING_SEMICOLON_NCR", u"数値文字参照 \"%1\" が ';' で終わっていません"},
    {"MISSING_STARTTAG", u"<%1> がありません"},
    {"MISSING_TITLE_ELEMENT", u"title 要素がありません"},
    {"MOVED_STYLE_TO_HEAD", u"<style> は <head> に移すべきです"},
    {"NESTED_EMPHASIS", u"強調 %1 が入れ子になっています"},
    {"NESTED_QUOTATION", u"q 要素が入れ子になっています。打ち間違いではありませんか"},
    {"NEWLINE_IN_URI", u"%1 の URI に改行があります"},
    {"NOFRAMES_CONTENT", u"%1 が noframes 要素の中にありません"},
    {"NON_MATCHING_ENDTAG", u"ここにあるはずのない %1 があります（</%2> と読み替えます）"},
    {"OBSOLETE_ELEMENT", u"廃止された要素 %1 は %2 にすべきです"},
    {"PREVIOUS_LOCATION", u"<%1> は前に出てきています"},
    {"PROPRIETARY_ATTRIBUTE", u"%1 の属性 \"%2\" は独自の拡張です"},
    {"PROPRIETARY_ATTR_VALUE", u"%1 の属性値 \"%2\" は独自の拡張です"},
    {"PROPRIETARY_ELEMENT", u"%1 は W3C に認められていません"},
    {"REMOVED_HTML5", u"%1 要素は HTML5 で廃止されました"},
    {"REPEATED_ATTRIBUTE", u"%1 の属性 \"%3\" が繰り返されています（値 \"%2\" は捨てられます）"},
    {"REPLACING_ELEMENT", u"%1 は %2 にすべきです"},
    {"REPLACING_UNEX_ELEMENT", u"ここにあるはずのない %1 があります（%2 と読み替えます）"},
    {"SPACE_PRECEDING_XMLDECL", u"XML 宣言の前に空白があります"},
    {"STRING_CONTENT_LOOKS", u"文書の内容は %1 のようです"},
    {"STRING_DOCTYPE_GIVEN", u"指定の DOCTYPE は \"%1\" です"},
    {"SUSPECTED_MISSING_QUOTE", u"属性値の引用符が足りないようです"},
    {"TAG_NOT_ALLOWED_IN", u"%1 は <%2> 要素の中には書けません"},
    {"TOO_MANY_ELEMENTS", u"%1 要素が多すぎます"},
    {"TOO_MANY_ELEMENTS_IN", u"<%2> の中の %1 要素が多すぎます"},
    {"TRIM_EMPTY_ELEMENT", u"%1 が空です"},
    {"UNESCAPED_AMPERSAND", u"& は &amp; と書くべきです"},
    {"UNEXPECTED_ENDTAG", u"ここにあるはずのない </%1> があります"},
    {"UNEXPECTED_ENDTAG_ERR", u"ここにあるはずのない </%1> があります"},
    {"UNEXPECTED_ENDTAG_IN", u"<%2> の中にあるはずのない </%1> があります"},
    {"UNEXPECTED_END_OF_FILE", u"%1 の途中で文書が終わりました"},
    {"UNEXPECTED_END_OF_FILE_ATTR", u"%1 の属性の途中で文書が終わりました"},
    {"UNEXPECTED_EQUALSIGN", u"%1 に思いがけない '=' があります（属性名が要ります）"},
    {"UNEXPECTED_GT", u"%1 のタグを閉じる '>' がありません"},
    {"UNEXPECTED_QUOTEMARK", u"%1 に余分な引用符があります"},
    {"UNKNOWN_ELEMENT", u"%1 は知らない要素です"},
    {"UNKNOWN_ELEMENT_LOOKS_CUSTOM", u"%1 は知らない要素です。カスタム要素のつもりですか"},
    {"UNKNOWN_ENTITY", u"& がエスケープされていないか、実体参照 \"%1\" が知らないものです"},
    {"USING_BR_INPLACE_OF", u"%1 は <br> にすべきです"},
    {"VENDOR_SPECIFIC_CHARS", u"%1 に使えない文字コード %2 があります"},
    {"WHITE_IN_URI", u"%1 の URI に空白があります"},
    {"XML_DECLARATION_DETECTED", u"XML 宣言があります"},
    {"XML_ID_SYNTAX", u"%1 の ID \"%2\" は XML の ID の書き方です"},
};

// Arguments that are English words of the library's own.
struct ArgumentWord {
  // Compared with the whole argument, byte for byte, so case and spaces must match what the
  // library passes.
  std::string_view english;
  // Views a literal, as the field above does, so an entry owns no memory; argumentText copies it
  // into a string of its own.
  std::u16string_view japanese;
};
// The entries may stand in any order, since argumentText goes through them one by one, unlike
// kMessages, which is searched by halving. The array's size is deduced from the list, so a new
// word needs only its line here.
constexpr std::array kArgumentWords{
    ArgumentWord{"plain text", u"テキスト"},
    ArgumentWord{"XML declaration", u"XML 宣言"},
};

// Gives one argument as it is to be shown. "plain text" comes out as "テキスト", while an argument
// that merely contains those words, or a tag name such as "li", matches no entry and is only
// converted from UTF-8.
std::u16string argumentText(const std::string& value) {
  for (const ArgumentWord& w : kArgumentWords) {
    if (w.english == value) return std::u16string(w.japanese);
  }
  return fromUtf8(value);
}

// %1..%9 filled from the arguments; a number with no argument stays as it is.
std::u16string fill(std::u16string_view text, const std::vector<std::string>& arguments) {
  // The result is built apart from the template, so text put in from an argument is not scanned
  // again: an argument that itself contains "%1" comes out with those characters.
  std::u16string out;
  // The 16 units are only room for short arguments; the string still grows when they are longer.
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // The bounds test has to come before text[i + 1] is read, so a "%" at the very end is copied
    // as it is, and so is "%0". Just one digit counts: "%12" would be argument 1 followed by the
    // character "2".
    if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
      // Placeholders count from 1 and the vector from 0: "%3" gives n = 2.
      const auto n = static_cast<size_t>(text[i + 1] - u'1');
      if (n < arguments.size()) {
        // The number decides, not the order of appearance: "<%2> の中の %1 要素が多すぎます" with the
        // arguments "li" and "ul" begins "<ul> の中の li".
        out += argumentText(arguments[n]);
        // Steps over the digit; the loop's own increment then leaves the placeholder behind.
        ++i;
        continue;
      }
    }
    // A placeholder without an argument also ends up here: its "%" is copied now and its digit on
    // the next turn.
    out += text[i];
  }
  return out;
}

}  // namespace

// The span views the constant table itself, so it stays valid as long as the program runs, and its
// rows come in key order.
std::span<const JapaneseHtmlMessage> japaneseHtmlMessages() { return kMessages; }

// Looks the message up by d.key, so checkHtml has to call this before it moves the key out of the
// diagnostic.
std::u16string htmlMessageText(const HtmlDiagnostic& d) {
  // The search relies on kMessages being in byte order, where "_" comes after the capital letters:
  // "ATTRIBUTE_VALUE_REPLACED" stands before "ATTR_VALUE_NOT_LCASE". A row put in the wrong place
  // may not be found, and its message would then appear in English.
  const auto it = std::lower_bound(std::begin(kMessages), std::end(kMessages), d.key,
                                   [](const JapaneseHtmlMessage& m, const std::string& key) { return m.key < key; });
  // lower_bound gives the first key not less than the one sought, which may be a neighbour:
  // "MISSING_TITLE" would land on "MISSING_TITLE_ELEMENT". Hence the comparison, made only after
  // the test for the end. The English text is returned without filling in d.arguments.
  if (it == std::end(kMessages) || it->key != d.key) return fromUtf8(d.english);
  return fill(it->text, d.arguments);
}
