// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/raw_byte.h"
#include "core/text_encoding.h"
#include "files/encoding_commands.h"
#include "files/file_commands.h"
#include "files/save_guard.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace {
constexpr char kOld[] = "old bytes";

// A document titled with a file that holds kOld, and its text typed in.
struct GuardedSave {
  TempFolder folder;
  TestApp t;
  FakePad& pad = t.openPad();
  int32_t number = t.app.documents.numberOf(pad);

  explicit GuardedSave(const std::u16string& text, Encoding encoding = Encoding::ShiftJis) {
    TempFolder::writeBytes(folder / "page.html", kOld);
    t.setFile(pad, folder.title("page.html"));
    t.app.documents.record(number)->format.encoding = encoding;
    pad.pad.setText(text);
  }
  std::string file() const { return TempFolder::readBytes(folder / "page.html"); }
};

// What each kind of character becomes under each answer: nothing is written on Cancel, and nothing is
// asked where every character fits.
TEST(SaveGuard, EachKindOfCharacterAndEachChoice) {
  const std::u16string twins = u"\u301C\u2212\u2016\u2014\u00A2\u00A3\u00AC";  // typed by input methods
  const struct {
    std::u16string text;
    Encoding encoding;
    bool asks;
    std::string references;  // the file after Yes
  } cases[] = {
      {u"日本語" + twins, Encoding::ShiftJis, false,
       "\x93\xfa\x96\x7b\x8c\xea\x81\x60\x81\x7c\x81\x61\x81\x5c\x81\x91\x81\x92\x81\xca"},
      {u"caf\u00e9", Encoding::ShiftJis, true, "caf&#xE9;"},
      {u"\u00A5100 \u203E", Encoding::ShiftJis, true, "&#xA5;100 &#x203E;"},  // held only as \ and ~
      {u"\U0001F600\u00A0\u20AC\uD55C", Encoding::ShiftJis, true, "&#x1F600;&#xA0;&#x20AC;&#xD55C;"},
      {u"\u2460" + twins, Encoding::EucJp, true, "&#x2460;\xa1\xc1\xa1\xdd\xa1\xc2\xa1\xbd\xa1\xf1\xa1\xf2\xa2\xcc"},
      {u"\U0001F600\u00E9", Encoding::Utf8, false, "\xF0\x9F\x98\x80\xC3\xA9"},
      // ISO-2022-JP: ASCII, and JIS X 0208 between its escapes; no half-width katakana, no NEC row. Its own
      // declaration is no question.
      {u"<meta charset=\"iso-2022-jp\"><P>日本語</P>\r\nかな" + twins, Encoding::Iso2022Jp, false,
       "<meta charset=\"iso-2022-jp\"><P>\x1B$BF|K\\8l\x1B(B</P>\r\n\x1B$B$+$J!A!]!B!=!q!r\"L\x1B(B"},
      {u"ｶﾅ\u2460日", Encoding::Iso2022Jp, true, "&#xFF76;&#xFF85;&#x2460;\x1B$BF|\x1B(B"},
  };
  for (const auto& c : cases) {
    for (const MsgResult answer : {MsgResult::Yes, MsgResult::No, MsgResult::Cancel}) {
      GuardedSave s(c.text, c.encoding);
      s.t.ui.answers = {answer};
      savFil(s.t.app);
      ASSERT_EQ(s.t.ui.messages.size(), c.asks ? 1u : 0u) << s.file();
      const FileFormat format = s.t.app.documents.record(s.number)->format;
      if (!c.asks || answer == MsgResult::Yes) {
        EXPECT_EQ(s.file(), c.references);
        EXPECT_EQ(format.encoding, c.encoding);
      } else if (answer == MsgResult::No) {
        EXPECT_EQ(s.file(), toUtf8(c.text));
        EXPECT_EQ(format.encoding, Encoding::Utf8);
      } else {
        EXPECT_EQ(s.file(), kOld);
        EXPECT_TRUE(s.t.app.documents.record(s.number)->changed());
        EXPECT_TRUE(s.t.ui.busyChanges.empty());
      }
      if (!c.asks) break;
      EXPECT_EQ(s.t.ui.messages[0].buttons, MsgButtons::YesNoCancel);
    }
  }
}

TEST(SaveGuard, TheMessageListsTheFirstFewWithTheirLines) {
  std::u16string text = u"<P>\r\ncaf\u00e9\n\u00A5\r";
  for (int i = 0; i < 10; ++i) text += u"\u20AC";
  const UnfitReport report = findUnfitCharacters(text, Encoding::ShiftJis);
  ASSERT_EQ(report.count, 12u);
  EXPECT_EQ(report.first.size(), 5u);
  EXPECT_EQ(report.first[0].line, 2);
  EXPECT_EQ(report.first[1].line, 3);
  EXPECT_EQ(report.first[2].line, 4);
  EXPECT_EQ(unfitMessage(report, Encoding::ShiftJis),
            u"日本語 (Shift_JIS)で保存できない文字があります。\r\n"
            u"  2 行目：é (U+00E9)\r\n"
            u"  3 行目：¥ (U+00A5) → \\ に変わります\r\n"
            u"  4 行目：€ (U+20AC)\r\n"
            u"  4 行目：€ (U+20AC)\r\n"
            u"  4 行目：€ (U+20AC)\r\n"
            u"  ほかに 7 文字\r\n"
            u"\r\n"
            u"[はい] 文字参照 (&#xE9; など) にして保存します。\r\n"
            u"[いいえ] UTF-8 で保存します。\r\n"
            u"[キャンセル] 保存しません。");
  // Raw bytes are written back as they came, except into UTF-16, where they would shift every unit.
  const std::u16string raw(1, rawByteUnit(0x81));
  EXPECT_EQ(findUnfitCharacters(raw, Encoding::ShiftJis).count, 0u);
  EXPECT_EQ(findUnfitCharacters(raw, Encoding::Utf8).count, 0u);
  EXPECT_EQ(findUnfitCharacters(raw, Encoding::Utf16Le).count, 1u);
}

// A page declaring Shift_JIS saved as UTF-8: the declaration is corrected when the user agrees, and no
// other byte changes; the text box shows the corrected page with the caret where it was.
TEST(SaveGuard, TheDeclarationFollowsTheFile) {
  const std::u16string page =
      u"<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">\r\n"
      u"<TITLE>日本語</TITLE>\r\n</HEAD>\r\n<BODY>～</BODY>\r\n</HTML>\r\n";
  const std::u16string corrected =
      u"<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
      u"<TITLE>日本語</TITLE>\r\n</HEAD>\r\n<BODY>～</BODY>\r\n</HTML>\r\n";
  const int kSaveAsUtf8 = 5;
  {
    GuardedSave s(page);
    s.pad.pad.setSelStart(static_cast<int32_t>(page.find(u"日本語")));
    s.t.ui.answers = {MsgResult::Yes};
    encodingCommand(s.t.app, kSaveAsUtf8);
    ASSERT_EQ(s.t.ui.messages.size(), 1u);
    EXPECT_EQ(
        s.t.ui.messages[0].text,
        u"このﾍﾟｰｼﾞは charset=Shift_JIS と宣言しています。\r\nUTF-8 で保存するので、宣言を charset=UTF-8 に直しますか？");
    EXPECT_EQ(s.file(), toUtf8(corrected));
    EXPECT_TRUE(s.pad.pad.Text() == corrected);
    EXPECT_EQ(s.pad.pad.SelStart(), static_cast<int32_t>(corrected.find(u"日本語")));
    EXPECT_FALSE(s.t.app.documents.record(s.number)->changed());
    EXPECT_EQ(s.t.app.documents.record(s.number)->format.encoding, Encoding::Utf8);
  }
  {
    GuardedSave s(page);
    s.t.ui.answers = {MsgResult::No};
    encodingCommand(s.t.app, kSaveAsUtf8);
    EXPECT_EQ(s.file(), toUtf8(page));
  }
  {
    GuardedSave s(page);
    s.t.ui.answers = {MsgResult::Cancel};
    encodingCommand(s.t.app, kSaveAsUtf8);
    EXPECT_EQ(s.file(), kOld);
    EXPECT_EQ(s.t.app.documents.record(s.number)->format.encoding, Encoding::ShiftJis);
  }
  // The guard's own choice of UTF-8 asks about the declaration too; a declaration in a comment is none.
  {
    GuardedSave s(u"<meta charset=\"sjis\">caf\u00e9");
    s.t.ui.answers = {MsgResult::No, MsgResult::Yes};
    savFil(s.t.app);
    EXPECT_EQ(s.file(), "<meta charset=\"UTF-8\">caf\xC3\xA9");
  }
  {
    GuardedSave s(u"<!-- <meta charset=\"sjis\"> -->");
    encodingCommand(s.t.app, kSaveAsUtf8);
    EXPECT_TRUE(s.t.ui.messages.empty());
    EXPECT_EQ(s.file(), "<!-- <meta charset=\"sjis\"> -->");
  }
}

TEST(EncodingCommands, ReopenReadsTheFileAgainInTheChosenEncoding) {
  GuardedSave s(u"");
  TempFolder::writeBytes(s.folder / "page.html", "\xC6\xFC\xCB\xDC");  // 日本 in EUC-JP, read as code page 932
  s.t.app.documents.markChanged(s.pad);
  s.t.ui.answers = {MsgResult::Cancel};
  encodingCommand(s.t.app, 3);
  EXPECT_TRUE(s.pad.pad.Text().empty());  // changed, and the user kept the changes
  encodingCommand(s.t.app, 3);            // OK
  EXPECT_TRUE(s.pad.pad.Text() == u"日本");
  EXPECT_EQ(s.t.app.documents.record(s.number)->format.encoding, Encoding::EucJp);
  EXPECT_FALSE(s.t.app.documents.record(s.number)->changed());
  EXPECT_TRUE(s.t.undo().text == u"日本");
  encodingCommand(s.t.app, 2);  // UTF-8 with a mark: saved with one
  EXPECT_TRUE(s.t.app.documents.record(s.number)->format.byteOrderMark);
  savFil(s.t.app);
  EXPECT_EQ(s.file(), "\xEF\xBB\xBF\xC6\xFC\xCB\xDC");
}
}  // namespace
