// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "files/journal_format.h"

namespace {
// Encodes journals to bytes and decodes them again, holding the format to two promises: a whole
// journal comes back equal in every field, and a harmed one does not come back at all. A reading
// carries a journal or else the problem that kept it from being read, and the last test pins which
// problem is told for which bytes.
Journal sample(std::u16string text) {
  Journal j;
  j.title = u"/home/user/サイト/index.html";
  j.path = j.title;
  j.text = std::move(text);
  j.format = {Encoding::Utf8, true, LineEnd::Lf};
  j.caret = 3;
  j.savedAtMs = 1'800'000'000'123;
  return j;
}

// Texts are compared inside EXPECT_TRUE, so a mismatch does not print 600,000 characters.
void expectSame(const Journal& a, const Journal& b) {
  EXPECT_TRUE(a.title == b.title);
  EXPECT_TRUE(a.path == b.path);
  EXPECT_TRUE(a.text == b.text);
  EXPECT_EQ(a.format, b.format);
  EXPECT_EQ(a.caret, b.caret);
  EXPECT_EQ(a.savedAtMs, b.savedAtMs);
}
}  // namespace

TEST(JournalFormat, KeepsEveryCodeUnitAndField) {
  const std::u16string texts[] = {
      u"",
      u"<P>日本語</P>\r\n",
      std::u16string(u"a\0b", 3),                                      // NUL is text
      u"\xDC81\xDCFF raw bytes",                                       // undecodable bytes as the decoder keeps them
      std::u16string{u'x', char16_t(0xD800), u'y', char16_t(0xDC00)},  // lone surrogates
      u"😀 ｶﾀｶﾅ \r\n\n\r",
      std::u16string(600'000, u'字'),
  };
  for (const std::u16string& text : texts) {
    const Journal written = sample(text);
    const JournalReading read = decodeJournal(encodeJournal(written));
    ASSERT_TRUE(read.journal) << "length " << text.size();
    EXPECT_EQ(read.problem, JournalProblem::None);
    expectSame(*read.journal, written);
  }
  Journal untitled = sample(u"x");
  untitled.title = u"無題_2";
  // An untitled document has a title but no path, and the empty path must come back empty.
  untitled.path.clear();
  for (const FileFormat format : {FileFormat{}, FileFormat{Encoding::EucJp, false, LineEnd::Cr},
                                  FileFormat{Encoding::Utf16Be, true, LineEnd::Mixed}}) {
    untitled.format = format;
    const JournalReading read = decodeJournal(encodeJournal(untitled));
    ASSERT_TRUE(read.journal);
    expectSame(*read.journal, untitled);
  }
}

TEST(JournalFormat, AnyChangedOrMissingByteIsDamageNeverAPartialJournal) {
  // The length is given because the literal contains a NUL: 3 + 2 + 4 units of markup and kanji,
  // the NUL and one more make 11.
  const std::string bytes = encodeJournal(sample(std::u16string(u"<B>太字</B>\0\xF781", 11)));
  for (size_t at = 0; at < bytes.size(); ++at) {
    // Lowest bit, highest bit, all bits. XOR with a value other than zero changes the byte in
    // every case, so no round decodes the original by accident.
    for (const unsigned char flip : {0x01, 0x80, 0xFF}) {
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      const JournalReading read = decodeJournal(damaged);
      EXPECT_FALSE(read.journal) << "byte " << at;
      EXPECT_NE(read.problem, JournalProblem::None);
    }
  }
  for (size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(decodeJournal(bytes.substr(0, length)).journal) << "cut at " << length;
  }
  // A single byte too many is refused as well, even though all the bytes before it are whole.
  EXPECT_FALSE(decodeJournal(bytes + '\0').journal);
}

TEST(JournalFormat, TellsForeignFilesAndNewerVersionsFromDamage) {
  EXPECT_EQ(decodeJournal("<HTML>\r\n</HTML>\r\n").problem, JournalProblem::NotAJournal);
  EXPECT_EQ(decodeJournal("").problem, JournalProblem::NotAJournal);
  std::string newer = encodeJournal(sample(u"x"));
  // The checksum is not made again here, so it no longer fits. The answer must still be
  // NewerVersion, which means the version is judged before the checksum.
  newer[16] = 2;  // the version follows the 16-byte marker
  EXPECT_EQ(decodeJournal(newer).problem, JournalProblem::NewerVersion);
  std::string damaged = encodeJournal(sample(u"x"));
  // The last byte belongs to the checksum. Marker and version stay intact, so this is damage and
  // not a foreign file.
  damaged.back() ^= 1;
  EXPECT_EQ(decodeJournal(damaged).problem, JournalProblem::Damaged);
}
