// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "check/check_fixture.h"
#include "check/tag_pair_file.h"
#include "core/raw_byte.h"

namespace {

using Texts = std::vector<std::u16string>;

// The two lists run in parallel: opening[i] belongs to closing[i]. A failure does not empty them,
// so "<B>,</B>\r\n<I>" gives one pair together with number 62.
struct ReaderCase {
  std::u16string file;
  Texts opening;
  Texts closing;
  int failure;  // 0: none, else the failure's number
};

// Fields are taken in twos, and a comma separates them just as a line end does. Hence "<B>,</B>,"
// fails, as the last comma starts another pair, while "<B>," is a pair with an empty closing text
// and is dropped quietly. An open quote runs on over line ends to the end of the file and swallows
// the second field.
TEST(TagPairFile, ReadsFieldsByTheirRules) {
  const ReaderCase cases[] = {
      {u"<B>,</B>\r\n<I>,</I>\r\n", {u"<B>", u"<I>"}, {u"</B>", u"</I>"}, 0},
      {u"<B>,</B>\n<I>,</I>\n", {u"<B>", u"<I>"}, {u"</B>", u"</I>"}, 0},
      {u"<B>,</B>\r<I>,</I>", {u"<B>", u"<I>"}, {u"</B>", u"</I>"}, 0},
      {u"<B>,</B>", {u"<B>"}, {u"</B>"}, 0},
      {u"<B>,</B>,<I>,</I>\r\n", {u"<B>", u"<I>"}, {u"</B>", u"</I>"}, 0},
      {u"<B>\r\n</B>\r\n", {u"<B>"}, {u"</B>"}, 0},
      {u"\"<A \",\"</A>\"\r\n", {u"<A "}, {u"</A>"}, 0},
      {u"\"<X, Y>\",\"</X>\"\r\n", {u"<X, Y>"}, {u"</X>"}, 0},
      {u"   <B>,   </B>\r\n", {u"<B>"}, {u"</B>"}, 0},
      {u"  \"<A \" ,  \"</A>\"  \r\n", {u"<A "}, {u"</A>"}, 0},
      // Unquoted fields keep their spaces up to the comma or the line end.
      {u"<A ,</A>  \r\n", {u"<A "}, {u"</A>  "}, 0},
      {u"\"<B>\"junk,</B>\r\n", {u"<B>"}, {u"</B>"}, 0},
      {u"<A HREF=\"x\">,</A>\r\n", {u"<A HREF=\"x\">"}, {u"</A>"}, 0},
      {u"<b>,</b>\r\n", {u"<b>"}, {u"</b>"}, 0},
      {u"\r\n\r\n<B>,</B>\r\n\r\n   \r\n<I>,</I>\r\n\r\n", {u"<B>", u"<I>"}, {u"</B>", u"</I>"}, 0},
      {u"", {}, {}, 0},
      {u"\r\n  \r\n", {}, {}, 0},
      // A pair with an empty text is dropped; the fields after it still pair up.
      {u"<B>,\r\n<I>,</I>\r\n", {u"<I>"}, {u"</I>"}, 0},
      {u"\"\",\"</B>\"\r\n<I>,</I>", {u"<I>"}, {u"</I>"}, 0},
      {u"<B>,", {}, {}, 0},
      // The end inside a pair; the pairs before it are kept.
      {u"<B>,</B>\r\n<I>", {u"<B>"}, {u"</B>"}, 62},
      {u"<B>,</B>\r\n<I>\r\n\r\n", {u"<B>"}, {u"</B>"}, 62},
      {u"<B>,</B>,", {u"<B>"}, {u"</B>"}, 62},
      {u"\"<B>,</B>\r\n", {}, {}, 62},
      {u"<B>,\"</B>\r\n", {}, {}, 62},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(show(c.file));
    const TagPairs pairs = readTagPairs(c.file);
    EXPECT_EQ(show(pairs.opening), show(c.opening));
    EXPECT_EQ(show(pairs.closing), show(c.closing));
    // The failure is optional, so 0 stands in for its absence.
    EXPECT_EQ(pairs.failure ? pairs.failure->number() : 0, c.failure);
  }
  EXPECT_EQ(readTagPairs(u"<I>").failure->description(), u"ファイルにこれ以上データがありません。");
}

// The byte 0x80 must become a raw unit and leave its pair usable, not end the reading. The literal
// is split before each B that follows an escape directly, because B is a hex digit and would be
// read as part of it.
TEST(TagPairFile, ReadsTheFileInCodePage932) {
  CheckFixture f;
  // "【B】" and "【/B】" in code page 932, with a byte that is no character of it.
  f.writeIniBytes(
      "\x81\x79"
      "B\x81\x7A,\x81\x79/B\x81\x7A\r\n\x80,x\r\n");
  const TagPairs pairs = readTagPairFile(f.folder / "PelodekC.ini");
  EXPECT_FALSE(pairs.failure);
  EXPECT_EQ(pairs.opening, (Texts{u"【B】", std::u16string(1, rawByteUnit(0x80))}));
  EXPECT_EQ(show(pairs.closing), show(Texts{u"【/B】", u"x"}));
}

// A missing file and one that exists but cannot be read give different texts.
TEST(TagPairFile, MissingOrUnreadableFileFails) {
  CheckFixture f;
  const TagPairs missing = readTagPairFile(f.folder / "PelodekC.ini");
  ASSERT_TRUE(missing.failure);
  EXPECT_EQ(missing.failure->description(), u"ファイルが見つかりません。");
  // A folder of that name is found but cannot be read as a file, which gives the second failure
  // without touching permissions.
  std::filesystem::create_directory(f.folder / "PelodekC.ini");
  const TagPairs folder = readTagPairFile(f.folder / "PelodekC.ini");
  ASSERT_TRUE(folder.failure);
  EXPECT_EQ(folder.failure->description(), u"ファイルを読み込めません。");
  // The refill passes the same failure on as message text, with the routine's name added.
  EXPECT_EQ(refillTagLists(f.t.features.tagLists, f.t.app.programFolder),
            std::optional<std::u16string>(u"ファイルを読み込めません。 (in redIni)"));
}

}  // namespace
