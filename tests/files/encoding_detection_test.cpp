// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "core/text_encoding.h"
#include "files/encoding_detection.h"
#include "support/japanese_corpus.h"

namespace {
const char* nameOf(Encoding e) {
  switch (e) {
    case Encoding::ShiftJis: return "Shift_JIS";
    case Encoding::Utf8: return "UTF-8";
    case Encoding::EucJp: return "EUC-JP";
    case Encoding::Utf16Le: return "UTF-16LE";
    case Encoding::Utf16Be: return "UTF-16BE";
    case Encoding::Iso2022Jp: return "ISO-2022-JP";
  }
  return "?";
}

TEST(EncodingDetection, FollowsMarksValidityDeclarationsAndTheText) {
  const struct {
    std::string bytes;
    Encoding encoding;
    bool mark;
  } cases[] = {
      {"plain <P>ASCII</P>", Encoding::ShiftJis, false},
      {"", Encoding::ShiftJis, false},
      {"\xEF\xBB\xBF<P>x</P>", Encoding::Utf8, true},
      {std::string("\xFF\xFE<\0P\0>\0", 8), Encoding::Utf16Le, true},
      {std::string("\xFE\xFF\0<\0P\0>", 8), Encoding::Utf16Be, true},
      // A mark that the rest does not bear out is no mark: an odd length, an unpaired surrogate.
      {std::string("\xFF\xFE<\0P", 5), Encoding::ShiftJis, false},
      {std::string("\xFE\xFF\xDC\x00", 4), Encoding::ShiftJis, false},
      {"<P>\xE6\x97\xA5\xE6\x9C\xAC</P>", Encoding::Utf8, false},
      {"<P>\xE6\x97\xA5\xE6\x9C", Encoding::Utf8, false},  // the last character cut
      // Overlong and surrogate forms are not UTF-8; the declaration or the text decides.
      {"<meta charset=\"euc-jp\">\xC0\xAF", Encoding::EucJp, false},
      {"\xED\xA0\x80\x82\xA0", Encoding::ShiftJis, false},
      {"<meta charset=\"EUC-JP\">\x93\xfa\x96\x7b", Encoding::EucJp, false},
      {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=x-euc-jp\">\xb1\xb2", Encoding::EucJp, false},
      {"<meta http-equiv=content-type content='text/html;charset=windows-31j'>\xa4\xa2\xa4\xa4", Encoding::ShiftJis,
       false},
      // A declaration in a comment or a script, or past the first 1,024 bytes, does not count.
      {"<!-- <meta charset=\"euc-jp\"> -->\x82\xa0\x82\xa2", Encoding::ShiftJis, false},
      {"<script>s='<meta charset=\"euc-jp\">'</script>\x82\xa0", Encoding::ShiftJis, false},
      {std::string(1024, ' ') + "<meta charset=\"euc-jp\">\x82\xa0", Encoding::ShiftJis, false},
      // No declaration: which one reads as Japanese.
      {"\xa4\xb3\xa4\xf3\xa4\xcb\xa4\xc1\xa4\xcf", Encoding::EucJp, false},  // こんにちは
      {"\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd", Encoding::ShiftJis, false},
      {"\xc6\xfc\xcb\xdc\xb8\xec\xa4\xce\xca\xb8\xbe\xcf", Encoding::EucJp, false},  // 日本語の文章
      {"\xcc\xa7\xb2\xd9\xa6\xc4\xb7\xdd", Encoding::ShiftJis, false},  // ﾌｧｲﾙｦﾄｷﾝ, half-width only
      // ISO-2022-JP by its escapes, even under another declaration; only as its writer writes it, so that
      // the file is saved back the same: the other escapes, a set changed twice or left at the end are not.
      {"<P>\x1B$BF|K\\\x1B(B</P>\r\n<P>\x1B$B$3$s$K$A$O\x1B(B</P>", Encoding::Iso2022Jp, false},
      {"<meta charset=\"shift_jis\">\x1B$BF|K\\\x1B(B", Encoding::Iso2022Jp, false},
      {"\x1B$@F|K\\\x1B(J", Encoding::ShiftJis, false},
      {"\x1B$BF|K\\", Encoding::ShiftJis, false},
      {"\x1B$BF|\x1B$BK\\\x1B(B", Encoding::ShiftJis, false},
      {"\x1B(Babc\x1B$BF|\x1B(B", Encoding::ShiftJis, false},
      {"\x1B$B\x1B(B", Encoding::ShiftJis, false},
      {"\x1B$BF|K\x1B(B", Encoding::ShiftJis, false},  // half a pair
  };
  for (const auto& c : cases) {
    const FileFormat found = detectEncoding(c.bytes);
    EXPECT_EQ(nameOf(found.encoding), std::string(nameOf(c.encoding))) << c.bytes;
    EXPECT_EQ(found.byteOrderMark, c.mark) << c.bytes;
  }
}

TEST(EncodingDetection, LineEndsOfAText) {
  EXPECT_EQ(lineEndOf(u"a\r\nb\r\n"), LineEnd::CrLf);
  EXPECT_EQ(lineEndOf(u"a\nb"), LineEnd::Lf);
  EXPECT_EQ(lineEndOf(u"a\rb\r"), LineEnd::Cr);
  EXPECT_EQ(lineEndOf(u"a\r\nb\n"), LineEnd::Mixed);
  EXPECT_EQ(lineEndOf(u"one line"), LineEnd::CrLf);
}

// Every page of the corpus in every encoding, whole, cut to its first 1 KB and 256 bytes, and 256 bytes of
// its body alone (from <BODY>, no declaration in sight). A guess counts as right when it reads the bytes
// as the true encoding does (an ASCII-only head reads the same in all).
TEST(EncodingDetection, CorpusAccuracy) {
  const struct {
    const char* name;
    std::string iconvName;
    Encoding encoding;
    bool mark;
  } encodings[] = {{"Shift_JIS", "CP932", Encoding::ShiftJis, false},
                   {"EUC-JP", "EUC-JP", Encoding::EucJp, false},
                   {"UTF-8", "UTF-8", Encoding::Utf8, false},
                   {"UTF-8 BOM", "UTF-8", Encoding::Utf8, true}};
  enum Cut { kWhole, kHead1024, kHead256, kBody256 };
  const char* cutNames[] = {"whole", "1 KB", "256 B", "body 256 B"};
  std::map<std::pair<std::string, int>, std::pair<int, int>> tally;  // right, all
  for (const auto& e : encodings) {
    for (int i = 0; i < corpus::kPages; ++i) {
      const std::string whole =
          (e.mark ? "\xEF\xBB\xBF" : "") + corpus::encodedAs(corpus::page(i, e.iconvName).utf8, e.iconvName);
      for (const int cut : {kWhole, kHead1024, kHead256, kBody256}) {
        const size_t length = cut == kHead1024 ? 1024 : 256;
        std::string bytes = whole;
        if (cut == kHead1024 || cut == kHead256) {
          if (whole.size() <= length) continue;
          bytes = whole.substr(0, length);
        } else if (cut == kBody256) {
          bytes = whole.substr(whole.find("<BODY>"), length);
          if (bytes.size() < length) continue;
        }
        const bool marked = e.mark && cut != kBody256;
        const FileFormat found = detectEncoding(bytes);
        const std::string body = marked ? bytes.substr(3) : bytes;
        const bool right =
            found.byteOrderMark == marked &&
            (found.encoding == e.encoding || decodeText(body, found.encoding) == decodeText(body, e.encoding));
        auto& [good, all] = tally[{e.name, cut}];
        good += right;
        ++all;
        if (cut == kWhole) {
          EXPECT_TRUE(right) << e.name << " page " << i << " read as " << nameOf(found.encoding);
        }
      }
    }
  }
  int shortGood = 0, shortAll = 0;
  for (const auto& [key, counts] : tally) {
    std::printf("detection %-10s %-11s %3d of %3d right\n", key.first.c_str(), cutNames[key.second], counts.first,
                counts.second);
    if (key.second != kHead256 && key.second != kBody256) continue;
    shortGood += counts.first;
    shortAll += counts.second;
  }
  EXPECT_GE(shortGood * 100, shortAll * 99) << shortGood << " of " << shortAll;
}
}  // namespace
