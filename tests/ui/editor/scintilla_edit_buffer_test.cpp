// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "core/raw_byte.h"
#include "support/edit_buffer_conformance.h"
#include "ui/editor/pad_editor.h"
#include "ui/editor/scintilla_edit_buffer.h"

namespace {
// The buffer owns its editor widget here; in the program the document window owns both.
class OwnedScintillaBuffer : public ScintillaEditBuffer {
 public:
  explicit OwnedScintillaBuffer(std::unique_ptr<PadEditor> editor)
      : ScintillaEditBuffer(*editor), editor_(std::move(editor)) {}

 private:
  std::unique_ptr<PadEditor> editor_;
};

std::unique_ptr<EditBuffer> makeBuffer() {
  auto editor = std::make_unique<PadEditor>();
  PadEditor& e = *editor;
  auto buffer = std::make_unique<OwnedScintillaBuffer>(std::move(editor));
  (void)e;
  return buffer;
}
}  // namespace

TEST(ScintillaEditBuffer, KeepsTheEditBufferRules) { runEditBufferConformance(makeBuffer); }

TEST(ScintillaEditBuffer, LongJapaneseLinesConvertBothWays) {
  auto b = makeBuffer();
  std::u16string line;
  for (int i = 0; i < 500; ++i) line += u"あ\U0001F600b";
  const std::u16string text = line + u"\r\n" + line + u"\n" + line;
  b->setText(text);
  ASSERT_EQ(b->length(), static_cast<int32_t>(text.size()));
  // Each selection starts and ends on a character, around the line ends and the surrogate pairs.
  const std::pair<int32_t, int32_t> selections[] = {{0, 4},    {1, 3},    {3, 4},    {4, 4},    {1999, 4}, {2000, 3},
                                                    {2001, 5}, {2002, 4}, {4001, 3}, {4002, 4}, {4003, 4}, {6002, 4}};
  for (auto [pos, len] : selections) {
    b->setSelStart(pos);
    b->setSelLength(len);
    EXPECT_EQ(b->SelStart(), pos);
    EXPECT_TRUE(b->SelText() == text.substr(pos, len)) << pos;
  }
  EXPECT_TRUE(b->Text() == text);
}

// A whole new text lets Scintilla's UTF-16 line index go, which would cost as much again as taking the
// text; it comes back at the first position asked, or once the shown text has been painted, and is held
// once however often it went.
TEST(ScintillaEditBuffer, TheLineIndexComesBackOnceAfterANewText) {
  auto owned = std::make_unique<PadEditor>();
  PadEditor& e = *owned;
  OwnedScintillaBuffer b(std::move(owned));
  const auto indexed = [&e] {
    return (e.SendScintilla(QsciScintillaBase::SCI_GETLINECHARACTERINDEX) &
            QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16) != 0;
  };
  b.setText(u"日本\r\n語");
  b.setText(u"日本\r\n語😀");
  EXPECT_FALSE(indexed());
  EXPECT_EQ(b.length(), 7);
  ASSERT_TRUE(indexed());
  e.SendScintilla(QsciScintillaBase::SCI_RELEASELINECHARACTERINDEX, QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
  EXPECT_FALSE(indexed());
  e.SendScintilla(QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX, QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);

  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  b.setText(u"ｘ\r\n");
  EXPECT_FALSE(indexed());
  EXPECT_TRUE(QTest::qWaitFor(indexed, 5000));
}

TEST(ScintillaEditBuffer, APositionInsideASurrogatePairStaysNearIt) {
  auto b = makeBuffer();
  b->setText(u"ab😀cd");
  b->setSelStart(3);
  EXPECT_EQ(b->SelStart(), 2);
}

// A byte of a file that is no character stays one raw unit in the text and one invalid byte in the
// widget, which counts it as one character: positions agree on both sides of it.
TEST(ScintillaEditBuffer, RawBytesStayRawAndCountAsOneUnit) {
  auto b = makeBuffer();
  const std::u16string raw80(1, rawByteUnit(0x80));
  const std::u16string rawE3(1, rawByteUnit(0xE3));
  const std::u16string rawFF(1, rawByteUnit(0xFF));
  const std::u16string text =
      u"a" + raw80 + u"日" + rawE3 + u"x\U0001F600" + rawFF + std::u16string(1, u'\0') + u"\uF780\r\n" + rawE3 + raw80;
  b->setText(text);
  ASSERT_EQ(b->length(), static_cast<int32_t>(text.size()));
  EXPECT_TRUE(b->Text() == text);
  for (int32_t pos = 0; pos < static_cast<int32_t>(text.size()); ++pos) {
    if (pos == 6) continue;  // inside the surrogate pair
    const int32_t length = pos == 5 ? 2 : 1;
    b->setSelStart(pos);
    b->setSelLength(length);
    ASSERT_EQ(b->SelStart(), pos);
    ASSERT_TRUE(b->SelText() == text.substr(pos, length)) << pos;
  }
  b->setSelStart(1);
  b->setSelLength(1);
  b->setSelText(rawFF + u"y");
  EXPECT_TRUE(b->Text() == u"a" + rawFF + u"y" + text.substr(2));
}

// Raw bytes that would read as a character (E3 81 82 is あ in UTF-8) stay raw bytes, also when an edit
// brings them together.
TEST(ScintillaEditBuffer, RawBytesNeverJoinIntoACharacter) {
  auto b = makeBuffer();
  const auto raw = [](std::initializer_list<int> bytes) {
    std::u16string s;
    for (const int v : bytes) s += rawByteUnit(static_cast<uint8_t>(v));
    return s;
  };
  const std::u16string joined = raw({0xE3, 0x81, 0x82}) + u"あ" + raw({0xC3, 0xA9, 0xC0, 0xAF, 0xEB, 0x85, 0x85});
  b->setText(joined);
  EXPECT_EQ(b->length(), static_cast<int32_t>(joined.size()));
  EXPECT_TRUE(b->Text() == joined);
  b->setSelStart(1);
  b->setSelLength(5);
  EXPECT_TRUE(b->SelText() == joined.substr(1, 5));

  const std::u16string apart = raw({0xE3}) + u"x" + raw({0x81, 0x82});
  b->setText(apart);
  b->setSelStart(1);
  b->setSelLength(1);
  b->setSelText(u"");
  EXPECT_TRUE(b->Text() == raw({0xE3, 0x81, 0x82}));
  EXPECT_EQ(b->SelStart(), 1);
  b->setSelText(u"y");  // typed between two markers' neighbours: a character of its own
  EXPECT_TRUE(b->Text() == raw({0xE3}) + u"y" + raw({0x81, 0x82}));
  EXPECT_EQ(b->SelStart(), 2);
}

TEST(ScintillaEditBuffer, ASnapshotReadOnAnotherThreadHoldsTheTextAsItWasTaken) {
  auto b = makeBuffer();
  // Raw E3 81 82 would read as あ: the box keeps a marker byte whose value the snapshot must take along.
  const std::u16string text =
      std::u16string(u"<P>日本\0", 6) + rawByteUnit(0xE3) + rawByteUnit(0x81) + rawByteUnit(0x82) + u"\r\n😀";
  b->setText(text);
  const std::function<std::u16string()> snapshot = b->textSnapshot();
  b->setText(u"changed since");
  std::u16string read;
  std::thread([&] { read = snapshot(); }).join();
  EXPECT_TRUE(read == text);
  EXPECT_TRUE(b->textSnapshot()() == u"changed since");
}

// Replacing a range gives what taking the whole new text gives, wherever the range ends: beside raw bytes
// that the edit brings together, inside surrogate pairs, between CR and LF.
TEST(ScintillaEditBuffer, ARangeReplacedEqualsTheWholeTextTaken) {
  const std::u16string units[] = {u"a",
                                  u"日",
                                  u"\r",
                                  u"\n",
                                  u"\U0001F600",
                                  u"\uF780",
                                  std::u16string(1, rawByteUnit(0xE3)),
                                  std::u16string(1, rawByteUnit(0x81)),
                                  std::u16string(1, rawByteUnit(0xC0)),
                                  std::u16string(1, rawByteUnit(0x80))};
  std::mt19937 rng(15);
  const auto randomText = [&](int most) {
    std::u16string s;
    for (int n = std::uniform_int_distribution<int>(0, most)(rng); n > 0; --n) s += units[rng() % std::size(units)];
    return s;
  };
  auto ranged = makeBuffer();
  auto whole = makeBuffer();
  for (int round = 0; round < 400; ++round) {
    const std::u16string text = randomText(12);
    const std::u16string by = randomText(3);
    const auto end = static_cast<int32_t>(rng() % (text.size() + 1));
    const auto start = static_cast<int32_t>(rng() % (static_cast<size_t>(end) + 1));
    ranged->setText(text);
    int changes = 0;
    ranged->Change = [&changes] { ++changes; };
    ranged->replaceRange(start, end, by);
    ranged->Change = nullptr;
    whole->setText(text.substr(0, static_cast<size_t>(start)) + by + text.substr(static_cast<size_t>(end)));
    SCOPED_TRACE(::testing::Message() << "round " << round);
    ASSERT_TRUE(ranged->Text() == whole->Text());
    // Behind the new text, or before the pair that the caret would split.
    whole->setSelStart(start + static_cast<int32_t>(by.size()));
    ASSERT_EQ(ranged->SelStart(), whole->SelStart());
    ASSERT_EQ(ranged->SelLength(), 0);
    ASSERT_EQ(changes, 1);
  }
}

// The user's own edits go straight to the editor; positions must stay right when one brings a lone CR and an LF
// together.
TEST(ScintillaEditBuffer, PositionsStayRightWhenTheUsersEditJoinsALoneCRWithAnLF) {
  struct Case {
    const char* name;
    std::u16string text;
    int32_t caret;
    std::function<void(PadEditor&)> edit;
    std::u16string expected;
  };
  const std::vector<Case> cases = {
      {"Backspace between them", u"a\rx\nb", 3,
       [](PadEditor& e) { e.SendScintilla(QsciScintillaBase::SCI_DELETEBACK); }, u"a\r\nb"},
      {"LF inserted after the CR", u"a\rb", 2,
       [](PadEditor& e) { e.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 2UL, "\nz"); }, u"a\r\nzb"},
      {"CR inserted before the LF", u"a\nb", 1,
       [](PadEditor& e) { e.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 1UL, "z\r"); }, u"az\r\nb"},
      {"Delete between them", u"a\rx\nb", 2, [](PadEditor& e) { e.SendScintilla(QsciScintillaBase::SCI_CLEAR); },
       u"a\r\nb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto editor = std::make_unique<PadEditor>();
    PadEditor& e = *editor;
    OwnedScintillaBuffer b(std::move(editor));
    b.setText(c.text);
    b.setSelStart(c.caret);
    c.edit(e);
    EXPECT_EQ(b.Text(), c.expected);
    EXPECT_EQ(b.length(), static_cast<int32_t>(c.expected.size()));
    b.setSelStart(static_cast<int32_t>(c.expected.size()));
    EXPECT_EQ(b.SelStart(), static_cast<int32_t>(c.expected.size()));
  }
}
