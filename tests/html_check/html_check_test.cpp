// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML check against the real libtidy: places, message keys and their Japanese texts.
#include <gtest/gtest.h>
#include <tidy/tidy.h>
#include <zlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "check/html_check.h"
#include "check/html_messages_ja.h"
#include "core/text_encoding.h"
#include "core/utf.h"
#include "platform/tidy/tidy_html_checker.h"
#include "support/japanese_corpus.h"

namespace {
using namespace std::string_literals;

// Builds HTML pages, turns them into the text an opened file would give, and passes that to
// checkHtml with a TidyHtmlChecker. Small pages with one planted fault each check the line, column
// and offset across encodings and line ends; others cover the row limit, unusual characters and
// the table of Japanese messages. A final test repeats the comparison on documentation installed
// on the machine and is skipped if there is none. Keys reported along the way are gathered in
// sets, so a message without a Japanese text fails even if no case names it.
struct PageCase {
  const char* name;
  std::vector<std::string> lines;  // UTF-8, joined with each line end
  const char* key;
  int32_t line;
  int32_t column;         // in characters, as the status bar counts
  const char* character;  // the text at the place
  bool utf8Only = false;  // holds characters that neither Japanese encoding has
};

const char kHead[] = "<html lang=\"ja\"><head><title>見出し</title></head><body>";

// Columns start at 1 and count characters, not bytes: in the first page <div> fills 1 to 5, the
// three Japanese characters 6 to 8 and the space 9, so <b> is at 10. A tab counts as one column,
// and so does a character outside the BMP. For a bad attribute the place is the start of its tag,
// not the attribute.
const std::vector<PageCase>& pageCases() {
  static const std::vector<PageCase> cases{
      {"unclosed element",
       {"<!DOCTYPE html>", kHead, "<div>日本語 <b>太字</div>", "</body></html>"},
       "MISSING_ENDTAG_BEFORE",
       3,
       10,
       "<b>"},
      {"misnesting",
       {"<!DOCTYPE html>", kHead, "<p>日本語<b><i>斜体</b></i></p>", "</body></html>"},
       "NON_MATCHING_ENDTAG",
       3,
       10,
       "<i>"},
      {"stray end tag after a tab",
       {"<!DOCTYPE html>", kHead, "\t<p>日本語</span></p>", "</body></html>"},
       "DISCARDING_UNEXPECTED",
       3,
       8,
       "</span>"},
      {"unknown attribute",
       {"<!DOCTYPE html>", kHead, "<p>かな</p><p foo=\"1\">日本語</p>", "</body></html>"},
       "PROPRIETARY_ATTRIBUTE",
       3,
       10,
       "<p foo"},
      {"attribute the older doctype lacks",
       {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">", kHead,
        "<p>かな</p>\t<p>日本語<a hreff=\"x\">リンク</a></p>", "</body></html>"},
       "PROPRIETARY_ATTRIBUTE",
       3,
       17,
       "<a hreff"},
      {"duplicate id",
       {"<!DOCTYPE html>", kHead, "<p id=\"a\">日本語</p>\t<p id=\"a\">x</p>", "</body></html>"},
       "ANCHOR_NOT_UNIQUE",
       3,
       19,
       "<p id"},
      {"image without alt",
       {"<!DOCTYPE html>", kHead, "<p>写真：<img src=\"a.png\"></p>", "</body></html>"},
       "MISSING_ATTRIBUTE",
       3,
       7,
       "<img"},
      {"characters outside the BMP",
       {"<!DOCTYPE html>", kHead, "<p>😀𠮷<img src=\"a.png\"></p>", "</body></html>"},
       "MISSING_ATTRIBUTE",
       3,
       6,
       "<img",
       true},
  };
  return cases;
}

// The XHTML page whose empty elements are fine: an anchor and a line break closed in their start tags.
const std::vector<std::string> kXhtmlPage{
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">",
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ja\"><head><title>章</title></head><body>",
    "<p><a id=\"x\"/>日本語の章<br/>次の行</p>",
    "</body></html>",
};

// One way a file can be stored. Both encoding fields must mean the same one, since iconv writes
// the bytes by the first and decodeText reads them by the second.
struct Variant {
  const char* encoding;  // for iconv
  Encoding decodedAs;
  const char* lineEnd;
};
const Variant kVariants[] = {
    {"UTF-8", Encoding::Utf8, "\r\n"},     {"UTF-8", Encoding::Utf8, "\n"},     {"UTF-8", Encoding::Utf8, "\r"},
    {"CP932", Encoding::ShiftJis, "\r\n"}, {"CP932", Encoding::ShiftJis, "\n"}, {"CP932", Encoding::ShiftJis, "\r"},
    {"EUC-JP", Encoding::EucJp, "\r\n"},   {"EUC-JP", Encoding::EucJp, "\n"},   {"EUC-JP", Encoding::EucJp, "\r"},
};

// The page as the program holds it after opening its file in that encoding.
std::u16string opened(const std::vector<std::string>& lines, const Variant& v) {
  std::string utf8;
  // The line end follows each line, the last one included.
  for (const std::string& l : lines) utf8 += l + v.lineEnd;
  return decodeText(corpus::encodedAs(utf8, v.encoding), v.decodedAs);
}

HtmlCheckReport checked(std::u16string_view text) {
  TidyHtmlChecker checker;
  std::optional<HtmlCheckReport> report = checkHtml(checker, text);
  EXPECT_TRUE(report.has_value());
  // EXPECT only records a missing report, so an empty one is returned in its place and the caller
  // never reads an empty optional.
  return report.value_or(HtmlCheckReport{});
}

// Repeated messages collapse into one key, since callers only ask which messages occur.
std::set<std::string> keysOf(const HtmlCheckReport& r) {
  std::set<std::string> keys;
  for (const HtmlProblem& p : r.problems) keys.insert(p.key);
  return keys;
}

bool hasJapanese(const std::string& key) {
  for (const JapaneseHtmlMessage& m : japaneseHtmlMessages()) {
    if (m.key == key) return true;
  }
  return false;
}

TEST(HtmlCheckPlaces, EachFaultIsFoundAtItsCharacterInEveryEncodingAndLineEnd) {
  std::set<std::string> keys;
  for (const PageCase& c : pageCases()) {
    for (const Variant& v : kVariants) {
      if (c.utf8Only && v.decodedAs != Encoding::Utf8) continue;
      // A single-character line end has its terminating zero at index 1, so lineEnd[1] is non-zero
      // only for CR LF.
      SCOPED_TRACE(std::string(c.name) + " in " + v.encoding + " with line end " +
                   (v.lineEnd[0] == '\n' ? "LF"
                    : v.lineEnd[1]       ? "CR LF"
                                         : "CR"));
      const std::u16string text = opened(c.lines, v);
      const HtmlCheckReport report = checked(text);
      // Takes in every key the page brought up, not just the expected one; all are looked up in
      // the Japanese table after the loops.
      keys.merge(keysOf(report));
      // A page may bring up other messages too, so the expected key is searched for and its first
      // row is used.
      const auto found = std::find_if(report.problems.begin(), report.problems.end(),
                                      [&](const HtmlProblem& p) { return p.key == c.key; });
      ASSERT_NE(found, report.problems.end()) << c.key;
      EXPECT_EQ(found->line, c.line);
      EXPECT_EQ(found->column, c.column);
      // This has to stop the test, because a negative place cast to size_t would be a huge index
      // and substr would throw.
      ASSERT_GE(found->place, 0);
      // The place is an offset in UTF-16 units, unlike the column. On the page with characters
      // outside the BMP, <img is at column 6 but at offset 7 within its line, since each of the
      // two characters before it takes two units.
      EXPECT_EQ(toUtf8(text.substr(static_cast<size_t>(found->place), fromUtf8(c.character).size())), c.character);
      EXPECT_FALSE(found->text.empty());
    }
  }
  for (const std::string& key : keys) EXPECT_TRUE(hasJapanese(key)) << "no Japanese for " << key;
}

TEST(HtmlCheckPlaces, XhtmlEmptyElementsAreFine) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(std::string(v.encoding));
    const HtmlCheckReport report = checked(opened(kXhtmlPage, v));
    for (const HtmlProblem& p : report.problems) EXPECT_EQ(p.kind, HtmlProblemKind::Info) << p.key;
    // Without this an empty report would pass the loop above; the key shows that the page was
    // really examined.
    EXPECT_TRUE(keysOf(report).contains("STRING_CONTENT_LOOKS"));
  }
}

TEST(HtmlCheckLimit, RowsStopAtTheLimitAndTheRestIsCounted) {
  std::string page = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";
  // Each round adds a line with a stray end tag, 700 in all, to go beyond the limit. The report
  // must stop at kHtmlCheckLimit rows and count what it left out.
  for (int i = 0; i < 700; ++i) page += "<p>x</span></p>\n";
  const HtmlCheckReport report = checked(fromUtf8(page + "</body></html>\n"));
  EXPECT_EQ(report.problems.size(), kHtmlCheckLimit);
  EXPECT_GE(report.omitted, 200U);
  EXPECT_EQ(report.problems.front().line, 3);
}

TEST(HtmlCheckPlaces, AnEmptyPageControlCharactersAndALoneSurrogateAreNoTrouble) {
  const HtmlCheckReport empty = checked(u"");
  ASSERT_FALSE(empty.problems.empty());
  // Even an empty text gets a message, and its place must be 0, the one valid offset there.
  EXPECT_EQ(empty.problems.front().place, 0);
  // The library skips control characters; a lone surrogate (a raw byte of the file among them) goes to it as
  // one character.
  const std::u16string text = u"<!DOCTYPE html>\r\n<p>a\0\x01\x1B\fb\xD800\x7F\tx<img src=x></p>"s;
  // The s suffix on the literal keeps its full length; as a plain character pointer the text would
  // end at \0, before the image.
  const HtmlCheckReport report = checked(text);
  const auto img = std::find_if(report.problems.begin(), report.problems.end(),
                                [](const HtmlProblem& p) { return p.key == "MISSING_ATTRIBUTE"; });
  ASSERT_NE(img, report.problems.end());
  // Skipped characters still take up positions in the text, so the place has to count them to land
  // on the tag.
  EXPECT_EQ(text.substr(static_cast<size_t>(img->place), 4), u"<img");
}

TEST(JapaneseMessages, EveryKeyIsKnownToTheLibraryAndNamesNoArgumentItLacks) {
  for (const JapaneseHtmlMessage& m : japaneseHtmlMessages()) {
    SCOPED_TRACE(std::string(m.key));
    // The library looks a message up by its key name and returns UINT_MAX for one it does not
    // know. The assertion has to stop here, as that value is no message code to fetch a format
    // with.
    const uint code = tidyErrorCodeFromKey(std::string(m.key).c_str());
    ASSERT_NE(code, UINT_MAX) << "the library no longer knows this key";
    const std::string format = tidyDefaultString(code);
    int arguments = 0;
    // Written as i + 1 < size because size - 1 would wrap round to a huge number for an empty
    // string.
    for (size_t i = 0; i + 1 < format.size(); ++i) {
      if (format[i] == '%' && format[i + 1] != '%') ++arguments;
    }
    for (size_t i = 0; i + 1 < m.text.size(); ++i) {
      // The Japanese texts refer to arguments by number, %1 to %9, so they may reorder them or
      // leave some out. Only a number above the count is wrong: %3 fails where the library's
      // format has two arguments.
      if (m.text[i] == u'%' && m.text[i + 1] >= u'1' && m.text[i + 1] <= u'9') {
        EXPECT_LE(m.text[i + 1] - u'0', arguments);
      }
    }
  }
}

std::string fileText(const std::filesystem::path& file) {
  std::string bytes;
  if (file.extension() == ".gz") {
    gzFile in = gzopen(file.c_str(), "rb");
    char buffer[65536];
    // gzread returns 0 at the end and a negative number on error, and both end the loop with what
    // was read so far. A file that did not open leaves the result empty.
    for (int n; in && (n = gzread(in, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
    if (in) gzclose(in);
  } else {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    bytes = s.str();
  }
  return bytes;
}

// Debian's HTML documentation, which nobody here wrote, valid UTF-8 pages of it: the Japanese reference
// (debian-reference-ja) and what packages put under /usr/share/doc.
std::vector<std::string> debianPages() {
  std::vector<std::string> pages;
  for (const char* folder : {"/usr/share/debian-reference", "/usr/share/doc"}) {
    std::error_code error;
    // With an error code instead of exceptions, a folder that is absent gives the end iterator at
    // once, and a failed step turns the iterator into the end, so the walk simply stops.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (!name.ends_with(".html") && !name.ends_with(".html.gz") && !name.ends_with(".htm")) continue;
      std::string page = fileText(it->path());
      bool beyondAscii = false;
      // The valid prefix equals the whole page only if every byte is good UTF-8. Other pages are
      // dropped, because the comparison starts from text read as UTF-8.
      if (validUtf8Prefix(page, beyondAscii) == page.size()) pages.push_back(std::move(page));
    }
  }
  return pages;
}

// The part of a problem that must not depend on the encoding. The defaulted comparison covers all
// four fields; kind and message text are left out.
struct Row {
  std::string key;
  int32_t line, column, place;
  bool operator==(const Row&) const = default;
};

std::vector<Row> rowsOf(const HtmlCheckReport& r) {
  std::vector<Row> rows;
  for (const HtmlProblem& p : r.problems) rows.push_back({p.key, p.line, p.column, p.place});
  return rows;
}

TEST(HtmlCheckRealPages, EveryMessageKeyHasJapaneseAndThePlacesAgreeInEveryEncoding) {
  const std::vector<std::string> pages = debianPages();
  if (pages.empty()) GTEST_SKIP() << "no HTML documentation under /usr/share";
  std::set<std::string> keys;
  // These two count how often the checks inside the loops really ran, so that the test cannot pass
  // without having compared anything.
  size_t tagRows = 0;
  size_t compared = 0;
  for (const std::string& page : pages) {
    const std::u16string utf8Text = fromUtf8(page);
    // The rows of the UTF-8 text are worked out once per page and serve as the reference for both
    // Japanese encodings.
    const std::vector<Row> utf8Rows = rowsOf(checked(utf8Text));
    for (const auto& [encoding, as] :
         {std::pair{"CP932//TRANSLIT", Encoding::ShiftJis}, std::pair{"EUC-JP//TRANSLIT", Encoding::EucJp}}) {
      std::string bytes;
      try {
        bytes = corpus::encodedAs(page, encoding);
      } catch (const std::runtime_error&) {
        // Skips just this encoding; the page is still tried in the other one.
        continue;  // a character the encoding has no stand-in for
      }
      const std::u16string text = decodeText(bytes, as);
      const HtmlCheckReport report = checked(text);
      for (const HtmlProblem& p : report.problems) {
        keys.insert(p.key);
        // A place equal to the length is allowed, since a message may concern the end of the page.
        ASSERT_LE(p.place, static_cast<int32_t>(text.size()));
        // These messages are about the start tag that the library stands on.
        if (p.key == "MISSING_ATTRIBUTE" || p.key == "ANCHOR_NOT_UNIQUE" || p.key == "DISCARDING_UNEXPECTED") {
          ++tagRows;
          EXPECT_EQ(text[static_cast<size_t>(p.place)], u'<') << p.key << " at line " << p.line;
        }
      }
      // Where each character had a stand-in of one character, the rows are those of the UTF-8 page.
      if (text.size() == utf8Text.size()) {
        ++compared;
        // Comparing a bool makes a failure name only the encoding instead of printing both lists
        // of rows.
        EXPECT_EQ(rowsOf(report) == utf8Rows, true) << encoding;
      }
    }
  }
  // Zero in either counter would mean that its checks never ran on the pages found here.
  EXPECT_GT(tagRows, 0U);
  EXPECT_GT(compared, 0U);
  for (const std::string& key : keys) EXPECT_TRUE(hasJapanese(key)) << "no Japanese for " << key;
  // The planted faults are looked up as well, in case no installed page brings up their messages.
  for (const PageCase& c : pageCases()) EXPECT_TRUE(hasJapanese(c.key)) << c.key;
}

}  // namespace
