// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/edit_buffer.h"

// The rules every EditBuffer keeps, as a table run against each realisation.
struct EditBufferCase {
  // Shown through SCOPED_TRACE, so a failed check names its row.
  const char* name;
  std::u16string initial;
  std::function<void(EditBuffer&)> act;
  std::u16string text;
  // Positions and lengths count UTF-16 code units: a surrogate pair is two, a CR LF is two, a NUL
  // is one.
  int32_t selStart;
  int32_t selLength;
  std::u16string selText;
  int changes;  // Change notifications raised by act
};

// Each row gives the starting text, the edit, and then the text, selection and number of Change
// calls expected afterwards. The rows are independent, since the runner makes a new buffer for
// each.
inline std::vector<EditBufferCase> editBufferCases() {
  using namespace std::string_literals;
  // The s suffix keeps the NULs inside a literal. Without it the string would be built from a
  // pointer and stop at the first NUL, so x\0y\0 would shrink to x.
  return {
      {"replace selection", u"abc",
       [](EditBuffer& b) {
         b.setSelStart(1);
         b.setSelLength(1);
         // Replaces the unit from 1 to 2 and leaves an empty selection after the new text: 1 + 2 =
         // 3.
         b.setSelText(u"XY");
       },
       u"aXYc", 3, 0, u"", 1},
      {"insert at end", u"abc",
       [](EditBuffer& b) {
         b.setSelStart(3);
         b.setSelText(u"d");
       },
       u"abcd", 4, 0, u"", 1},
      {"caret clamped to end", u"abc", [](EditBuffer& b) { b.setSelStart(10); }, u"abc", 3, 0, u"", 0},
      {"length clamped to rest", u"abcd",
       [](EditBuffer& b) {
         b.setSelStart(2);
         // Only two units follow position 2, so a length of 5 is cut to 2.
         b.setSelLength(5);
       },
       u"abcd", 2, 2, u"cd", 0},
      {"moving the caret collapses", u"abcd",
       [](EditBuffer& b) {
         b.setSelStart(1);
         b.setSelLength(2);
         // Setting the start drops the selected length, which is why every other row sets the
         // start before the length.
         b.setSelStart(0);
       },
       u"abcd", 0, 0, u"", 0},
      {"set text resets selection", u"abcd",
       [](EditBuffer& b) {
         b.setSelStart(1);
         b.setSelLength(2);
         // Unlike setSelText, setText puts the caret at 0, not after the new text. It raises
         // Change once too.
         b.setText(u"xyz");
       },
       u"xyz", 0, 0, u"", 1},
      {"CR LF counts two", u"a\r\nb",
       [](EditBuffer& b) {
         b.setSelStart(1);
         b.setSelLength(2);
       },
       u"a\r\nb", 1, 2, u"\r\n", 0},
      {"CR LF removed", u"a\r\nb",
       [](EditBuffer& b) {
         b.setSelStart(1);
         b.setSelLength(2);
         b.setSelText(u"");
       },
       u"ab", 1, 0, u"", 1},
      {"half a CR LF", u"a\r\nb",
       [](EditBuffer& b) {
         // Position 2 lies between the CR and the LF. The buffer must keep it there and select the
         // LF with the b, not widen the selection to the whole line end.
         b.setSelStart(2);
         b.setSelLength(2);
       },
       u"a\r\nb", 2, 2, u"\nb", 0},
      {"lone CR and LF kept", u"a\rb\nc",
       [](EditBuffer& b) {
         b.setSelStart(2);
         b.setSelLength(3);
       },
       u"a\rb\nc", 2, 3, u"b\nc", 0},
      {"a NUL is text", u"", [](EditBuffer& b) { b.setText(std::u16string(u"a\0b", 3)); }, std::u16string(u"a\0b", 3),
       0, 0, u"", 1},
      {"text with every line end", u"", [](EditBuffer& b) { b.setText(u"1\r2\n3\r\n4\n\r5"); }, u"1\r2\n3\r\n4\n\r5", 0,
       0, u"", 1},
      {"surrogate pair counts two", u"a\U0001F600b",
       [](EditBuffer& b) {
         b.setSelStart(1);
         b.setSelLength(2);
       },
       u"a\U0001F600b", 1, 2, u"\U0001F600", 0},
      {"after a surrogate pair", u"a\U0001F600b",
       [](EditBuffer& b) {
         b.setSelStart(3);
         // The pair fills positions 1 and 2, so 3 is the first place after it; inserting another
         // pair moves the caret to 5.
         b.setSelText(u"\U0001F601");
       },
       u"a\U0001F600\U0001F601b", 5, 0, u"", 1},
      {"Japanese selection", u"日本語テキスト",
       [](EditBuffer& b) {
         b.setSelStart(2);
         b.setSelLength(3);
       },
       u"日本語テキスト", 2, 3, u"語テキ", 0},
      {"Japanese replaced", u"日本語テキスト",
       [](EditBuffer& b) {
         b.setSelStart(2);
         b.setSelLength(3);
         b.setSelText(u"ご");
       },
       u"日本ごスト", 3, 0, u"", 1},
      {"across Japanese lines", u"あい\r\nうえ\r\nお",
       [](EditBuffer& b) {
         b.setSelStart(5);
         // The first line and its CR LF take positions 0 to 3, so 5 is the second character of the
         // second line; four units cover it, the CR LF and the last character.
         b.setSelLength(4);
       },
       u"あい\r\nうえ\r\nお", 5, 4, u"え\r\nお", 0},
      {"wrap around selection", u"xabcx",
       [](EditBuffer& b) {
         b.setSelStart(1);
         b.setSelLength(3);
         // The selected text is read before it is replaced. The new text has 3 + 3 + 4 = 10 units,
         // so the caret ends at 1 + 10 = 11.
         b.setSelText(u"<B>" + b.SelText() + u"</B>");
       },
       u"x<B>abc</B>x", 11, 0, u"", 1},
      {"NULs by a line end and last", u"", [](EditBuffer& b) { b.setText(u"a\0b\r\n\0"s); }, u"a\0b\r\n\0"s, 0, 0, u"",
       1},
      {"selection around NUL", u"x\0y\0"s,
       [](EditBuffer& b) {
         b.setSelStart(0);
         b.setSelLength(4);
       },
       u"x\0y\0"s, 0, 4, u"x\0y\0"s, 0},
      {"NUL replaced by NULs", u"a\0b"s,
       [](EditBuffer& b) {
         b.setSelStart(1);
         b.setSelLength(1);
         b.setSelText(u"\0本\0"s);
       },
       u"a\0本\0b"s, 4, 0, u"", 1},
      {"LF after a lone CR", u"\rx",
       [](EditBuffer& b) {
         b.setSelStart(1);
         // The inserted LF joins the CR before it into one line end, yet the text still counts two
         // units and the caret stands at 2.
         b.setSelText(u"\n");
       },
       u"\r\nx", 2, 0, u"", 1},
      {"CR before a lone LF", u"x\n",
       [](EditBuffer& b) {
         b.setSelStart(1);
         b.setSelText(u"\r");
       },
       u"x\r\n", 2, 0, u"", 1},
      {"lone CR and LF brought together", u"\rx\n",
       [](EditBuffer& b) {
         b.setSelStart(1);
         b.setSelLength(1);
         // Removing the x brings CR and LF together around the caret, which must stay at 1,
         // between them.
         b.setSelText(u"");
       },
       u"\r\n", 1, 0, u"", 1},
      {"CR LF split", u"a\r\nb", [](EditBuffer& b) { b.replaceRange(2, 2, u"x"); }, u"a\rx\nb", 3, 0, u"", 1},
      {"range replaced across line ends", u"a\r\nb\r\nc",
       [](EditBuffer& b) {
         b.setSelStart(6);
         // The second number is the end of the range, not its length: units 1 to 5 go and the c at
         // 6 stays. The caret leaves 6 for the end of the new text, 1 + 3 = 4.
         b.replaceRange(1, 6, u"日\r\n");
       },
       u"a日\r\nc", 4, 0, u"", 1},
      {"range inserted at the end", u"ab", [](EditBuffer& b) { b.replaceRange(2, 2, u"\U0001F600"); }, u"ab\U0001F600",
       4, 0, u"", 1},
      {"empty text", u"",
       [](EditBuffer& b) {
         b.setSelStart(0);
         // Nothing can be selected in an empty text, so the length becomes 0 and the next call is
         // a plain insertion.
         b.setSelLength(3);
         b.setSelText(u"x");
       },
       u"x", 1, 0, u"", 1},
  };
}

// Runs every case against buffers made by make.
inline void runEditBufferConformance(const std::function<std::unique_ptr<EditBuffer>()>& make) {
  // Each realisation calls this with its own factory. The EXPECT checks do not stop the run, so
  // one pass reports every row that differs.
  for (const EditBufferCase& c : editBufferCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<EditBuffer> b = make();
    b->setText(c.initial);
    int changes = 0;
    // Connected only after the initial text is set, because setText raises Change itself and would
    // add one to every count.
    b->Change = [&changes] { ++changes; };
    c.act(*b);
    EXPECT_EQ(b->Text(), c.text);
    EXPECT_EQ(b->SelStart(), c.selStart);
    EXPECT_EQ(b->SelLength(), c.selLength);
    EXPECT_EQ(b->SelText(), c.selText);
    // Compared with the expected text's code units, so a length that counts a line end as one or
    // stops at a NUL is noticed.
    EXPECT_EQ(b->length(), static_cast<int32_t>(c.text.size()));
    EXPECT_EQ(changes, c.changes);
  }
  // Raw bytes are the unpaired low surrogates from U+DC80 to U+DCFF (core/raw_byte.h).
  const struct {
    std::u16string text;
    // The answer holdsAsGiven must give: true for whole pairs and raw bytes, false for other
    // unpaired surrogates.
    bool asGiven;
  } held[] = {
      {u"日本語 \U0001F600", true},
      {u"a\xDC80\xDCFF"
       u"b",
       true},
      {u"\xD83D\xDC80", true},  // a pair whose low half looks like a raw byte
      {u"a\xD800"
       u"b",
       false},
      {u"a\xDC00", false},
      {u"\xDBFF", false},
  };
  for (const auto& h : held) {
    // Unpaired surrogates have no valid UTF-8 form, so the trace shows the units as numbers: a
    // followed by U+DC00 appears as 97, 56320.
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(h.text.begin(), h.text.end())));
    EXPECT_EQ(holdsAsGiven(h.text), h.asGiven);
    std::unique_ptr<EditBuffer> b = make();
    b->setText(h.text);
    // A text that cannot be held as given is still passed to setText, but what the buffer then
    // contains is left open.
    if (h.asGiven) {
      EXPECT_EQ(b->Text(), h.text);
    }
  }
}
