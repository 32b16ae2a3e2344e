// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The Delete command's line-end rule, as a table run on each kind of edit buffer: a CR LF goes as one,
// a surrogate pair goes whole, a selection goes exactly.
struct DeleteCase {
  const char* name;
  std::u16string text;
  int32_t caret, length;
  std::u16string after;
  int32_t caretAfter;
};

inline std::vector<DeleteCase> deleteCases() {
  return {
      {"CR LF go together", u"ab\r\ncd", 2, 0, u"abcd", 2},
      {"one character", u"abc", 1, 0, u"ac", 1},
      {"lone CR at the end", u"ab\r", 2, 0, u"ab", 2},
      {"CR LF at the end", u"ab\r\n", 2, 0, u"ab", 2},
      {"lone CR before a character goes alone", u"a\rx", 1, 0, u"ax", 1},
      {"lone CR before a pair leaves the pair whole", u"a\r\U0001F600", 1, 0, u"a\U0001F600", 1},
      {"LF alone after the caret", u"ab\r\ncd", 3, 0, u"ab\rcd", 3},
      {"selection starting with CR goes exactly", u"a\r\nbc", 1, 1, u"a\nbc", 1},
      {"selection goes whole", u"a\r\nbc", 1, 3, u"ac", 1},
      {"caret at the end", u"abc", 3, 0, u"abc", 3},
      {"a surrogate pair goes whole", u"a\U0001F600b", 1, 0, u"ab", 1},
      {"a character before a pair goes alone", u"a\U0001F600", 0, 0, u"\U0001F600", 0},
      {"empty text", u"", 0, 0, u"", 0},
  };
}
