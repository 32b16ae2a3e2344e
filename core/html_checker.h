// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class HtmlProblemKind { Error, Warning, Info };

// One message of the HTML checking library, as it gives it.
struct HtmlDiagnostic {
  int line = 0;    // 1-based; 0 where the message is about the whole page
  int column = 0;  // 1-based, counted as the library counts (see check/tidy_places.h)
  HtmlProblemKind kind = HtmlProblemKind::Warning;
  std::string key;                     // the library's name of the message, stable across its versions
  std::string english;                 // the library's own text
  std::vector<std::string> arguments;  // the values that fill the message's text, in the order it names them
};

struct HtmlDiagnostics {
  std::vector<HtmlDiagnostic> messages;  // in the library's order, at most the limit asked for
  size_t total = 0;                      // every message, those beyond the limit too
};

// The HTML checking library, loaded when the first check runs.
class HtmlChecker {
 public:
  virtual ~HtmlChecker() = default;
  // The messages about the page (UTF-8, any bytes), without changing or writing it. False when the library
  // cannot be loaded.
  virtual bool check(std::string_view utf8Page, size_t limit, HtmlDiagnostics& out) = 0;
};

// The library's tab stops: a tab takes the column to the next one after a multiple of this.
inline constexpr int kHtmlCheckTabSize = 8;

// One row of the HTML check's results.
struct HtmlProblem {
  int32_t line = 0;    // 1-based; 0 where the message is about the whole page
  int32_t column = 0;  // 1-based, in characters, as the status bar counts
  int32_t place = -1;  // the UTF-16 offset of the character in the text checked; -1 for the whole page
  HtmlProblemKind kind = HtmlProblemKind::Warning;
  std::string key;
  std::u16string text;  // in Japanese where the program has the message's words
};

struct HtmlCheckReport {
  std::u16string documentTitle;
  std::vector<HtmlProblem> problems;  // in the text's order, messages about the whole page last
  size_t omitted = 0;                 // messages beyond the limit
};
