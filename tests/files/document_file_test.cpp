// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "core/code_page.h"
#include "core/failure.h"
#include "core/settings.h"
#include "files/document_file.h"
#include "files/file_commands.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace {
// Random files of the kinds people open: any bytes, UTF-8 text, code page 932 text with the NEC and IBM
// extension rows, with LF, CR LF, CR and mixed line ends.
std::string randomFile(std::mt19937& rng, int kind) {
  static const std::string pieces932[] = {
      "\x93\xfa\x96\x7b\x8c\xea",                          // 日本語
      "\x87\x40\x87\x54\x87\x90",                          // ① Ⅰ ≒ (NEC row 13)
      "\xed\x40\xee\xef\xfa\x40\xfa\x5c\xfb\x40\xfc\x4b",  // NEC-selected IBM and IBM rows
      "\x81\x5c\x81\x60\x5c\x7e\xa6\xdf",                  // dash, wave, backslash, tilde, half-width katakana
      "<P>",
      "</P>",
      " ",
      "abc",
      "\r\n",
      "\n",
      "\r"};
  static const std::string piecesUtf8[] = {"日本語", "テキスト", "é", "😀", "<BR>", "\n", "\r\n", "abc"};
  std::uniform_int_distribution<int> length(0, 400);
  std::string bytes;
  const int n = length(rng);
  for (int i = 0; i < n; ++i) {
    switch (kind) {
      case 0: bytes += static_cast<char>(rng() & 0xFF); break;
      case 1: bytes += piecesUtf8[rng() % std::size(piecesUtf8)]; break;
      case 2: bytes += pieces932[rng() % std::size(pieces932)]; break;
      default:
        // Mostly text with a stray byte now and then.
        bytes += pieces932[rng() % std::size(pieces932)];
        if (rng() % 8 == 0) bytes += static_cast<char>(rng() & 0xFF);
        break;
    }
  }
  return bytes;
}

TEST(DocumentFile, OpeningAndSavingUnchangedKeepsEveryByte) {
  TempFolder folder;
  std::mt19937 rng(932);
  for (int round = 0; round < 400; ++round) {
    const std::string bytes = randomFile(rng, round % 4);
    const auto file = folder / "page.html";
    TempFolder::writeBytes(file, bytes);
    const std::optional<DocumentText> document = readDocumentFile(fromUtf8(file.string()), kDefaultMaxOpenBytes);
    ASSERT_TRUE(document.has_value());
    writeDocumentFile(fromUtf8(file.string()), document->text, document->format);
    ASSERT_EQ(TempFolder::readBytes(file), bytes) << "round " << round;
  }
}

// Each encoding is found, read and written back byte for byte, with what no valid text of it holds.
TEST(DocumentFile, EveryEncodingIsKeptWithItsMarkAndLineEnds) {
  const struct {
    std::string bytes;
    FileFormat format;
    std::u16string text;
  } cases[] = {
      {std::string("\x93\xfa\x96\x7b\r\n\x80\0\xff", 9),
       {Encoding::ShiftJis, false, LineEnd::CrLf},
       u"日本\r\n\xDC80" + std::u16string(1, u'\0') + u"\xDCFF"},
      {"\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xCA\xB8\xBE\xCF\n\xA1",
       {Encoding::EucJp, false, LineEnd::Lf},
       u"日本語の文章\n\xDCA1"},
      // A private-use character of the old raw-byte scheme is a character like any other; the page's
      // declaration says UTF-8 where an overlong form says it is not.
      {"<meta charset=utf-8>\xEF\x9E\x80\xE6\x97\xA5\xC0\xAF\r",
       {Encoding::Utf8, false, LineEnd::Cr},
       u"<meta charset=utf-8>\uF780日\xDCC0\xDCAF\r"},
      {"\xEF\xBB\xBF\xE6\x97\xA5\n\r\n", {Encoding::Utf8, true, LineEnd::Mixed}, u"日\n\r\n"},
      {std::string("\xFF\xFE\xE5\x65\n\0", 6), {Encoding::Utf16Le, true, LineEnd::Lf}, u"日\n"},
      {"<meta charset=iso-2022-jp><P>\x1B$BF|K\\8l\x1B(B</P>\r\n\x1B$B$+$J\x1B(B",
       {Encoding::Iso2022Jp, false, LineEnd::CrLf},
       u"<meta charset=iso-2022-jp><P>日本語</P>\r\nかな"},
      // Other escapes would not be written back the same: the bytes stay as they are, escapes and all.
      {"\x1B$@F|K\\\x1B(J\n", {Encoding::ShiftJis, false, LineEnd::Lf}, u"\x1B$@F|K\\\x1B(J\n"},
  };
  TempFolder folder;
  const auto file = folder / "page.html";
  for (const auto& c : cases) {
    TempFolder::writeBytes(file, c.bytes);
    const std::optional<DocumentText> document = readDocumentFile(fromUtf8(file.string()), kDefaultMaxOpenBytes);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->format, c.format) << c.bytes;
    EXPECT_TRUE(document->text == c.text) << c.bytes;
    writeDocumentFile(fromUtf8(file.string()), document->text, document->format);
    EXPECT_EQ(TempFolder::readBytes(file), c.bytes);
  }
}

TEST(DocumentFile, OpenAndSaveCommandsKeepEveryByte) {
  TempFolder folder;
  std::mt19937 rng(65000);
  for (int round = 0; round < 40; ++round) {
    TestApp t;
    const std::string bytes = randomFile(rng, round % 4);
    const auto file = folder / "doc.txt";
    TempFolder::writeBytes(file, bytes);
    opnFil(t.app, fromUtf8(file.string()));
    std::filesystem::remove(file);
    prcFil(t.app, FileCommand::Save);
    ASSERT_TRUE(t.ui.messages.empty());
    ASSERT_EQ(TempFolder::readBytes(file), bytes) << "round " << round;
  }
}

// Pieces of ISO-2022-JP strung together at random: whatever of it is read as ISO-2022-JP is written back
// the same, and so is what is not.
TEST(DocumentFile, IsoTwentyTwentyTwoJpPiecesComeBackUnchanged) {
  static const std::string pieces[] = {"\x1B$B", "\x1B(B",   "\x1B(J", "\x1B$@", "F|K\\", "$3$s",
                                       "!!",     "\x7F\x7F", "abc",    "\r\n",   "\n",    "\x1B"};
  std::mt19937 rng(2022);
  int readAsIso = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = round % 2 ? "\x1B$BF|\x1B(B" : "";
    for (int n = static_cast<int>(rng() % 12); n > 0; --n) bytes += pieces[rng() % std::size(pieces)];
    const DocumentText document = decodeDocument(bytes);
    readAsIso += document.format.encoding == Encoding::Iso2022Jp;
    ASSERT_EQ(encodeDocument(document.text, document.format), bytes) << "round " << round;
  }
  EXPECT_GT(readAsIso, 100);
}

TEST(DocumentFile, TypedTextComesBackAndWhatTheCodePageLacksBecomesACharacterReference) {
  TempFolder folder;
  const struct {
    std::u16string typed;
    std::u16string reopened;
  } cases[] = {
      {u"<H1>見出し</H1>\r\nｶﾀｶﾅと①～・\r\n", u"<H1>見出し</H1>\r\nｶﾀｶﾅと①～・\r\n"},
      {u"caf\u00e9 \U0001F600!", u"caf&#xE9; &#x1F600;!"},
  };
  for (const auto& c : cases) {
    TestApp t;
    FakePad& pad = t.openPad();
    t.setFile(pad, folder.title("typed.html"));
    pad.pad.setText(c.typed);
    prcFil(t.app, FileCommand::Save);
    opnFil(t.app, folder.title("typed.html"));
    EXPECT_EQ(t.ui.activePad()->txtPad().Text(), c.reopened);
  }
}

TEST(DocumentFile, SavingKeepsTheTargetsPermissionsAndLinks) {
  TempFolder folder;
  const auto target = folder / "a.html";
  TempFolder::writeBytes(target, "old");
  ::chmod(target.c_str(), 0640);
  writeDocumentFile(fromUtf8(target.string()), u"new", FileFormat{});
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(TempFolder::readBytes(target), "new");

  // A new file gets what the umask leaves.
  const mode_t mask = ::umask(022);
  writeDocumentFile(fromUtf8((folder / "b.html").string()), u"b", FileFormat{});
  ::umask(mask);
  ASSERT_EQ(::stat((folder / "b.html").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);

  // Through a link: the file behind it is written and the link stays.
  std::filesystem::create_symlink(target, folder / "link.html");
  writeDocumentFile(fromUtf8((folder / "link.html").string()), u"linked", FileFormat{});
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.html"));
  EXPECT_EQ(TempFolder::readBytes(target), "linked");
}

TEST(DocumentFile, AFolderIsNeitherOpenedNorOverwritten) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "sub");
  const std::u16string sub = fromUtf8((folder / "sub").string());
  EXPECT_THROW(readDocumentFile(sub, kDefaultMaxOpenBytes), Failure);
  EXPECT_THROW(writeDocumentFile(sub, u"x", FileFormat{}), Failure);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "sub"));
}
}  // namespace
