// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tidy/tidy_html_checker.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace {

// Runs libtidy over one page and turns its messages into HtmlDiagnostics. check() makes a fresh
// document, hangs a Collected on it as application data and sets collect() as the message
// callback. Parsing, repair and diagnosis then call collect() on the same thread, which finds the
// Collected again through the message's document. So the Collected, which lives on check()'s
// stack, must be attached before the parse and last until the diagnosis is done.
struct Collected {
  size_t limit;
  HtmlDiagnostics* out;
};

// The dialogue levels never get here, collect() having dropped them, so the default takes the
// errors, bad documents and fatal reports.
HtmlProblemKind kindOf(TidyReportLevel level) {
  switch (level) {
    case TidyInfo: return HtmlProblemKind::Info;
    case TidyWarning:
    case TidyAccess:
    case TidyConfig: return HtmlProblemKind::Warning;
    default: return HtmlProblemKind::Error;
  }
}

// The getter has to match the argument's type. A double gets six decimals, 1.5 becoming
// "1.500000"; a type not listed gives an empty text, which still holds its place among the
// arguments.
std::string argumentValue(TidyMessage message, TidyMessageArgument* argument) {
  switch (tidyGetArgType(message, argument)) {
    case tidyFormatType_STRING: {
      const char* value = tidyGetArgValueString(message, argument);
      return value ? value : "";
    }
    case tidyFormatType_INT: return std::to_string(tidyGetArgValueInt(message, argument));
    case tidyFormatType_UINT: return std::to_string(tidyGetArgValueUInt(message, argument));
    case tidyFormatType_DOUBLE: return std::to_string(tidyGetArgValueDouble(message, argument));
    default: return {};
  }
}

// Returns no on every path, so that the library does not also write the message to its own error
// output.
Bool TIDY_CALL collect(TidyMessage message) {
  const TidyReportLevel level = tidyGetMessageLevel(message);
  // The summaries and the library's own notes are about the run, not the page.
  if (level >= TidyDialogueSummary) return no;
  // About the output document, which the check never makes.
  if (std::strcmp(tidyGetMessageKey(message), "STRING_NO_SYSID") == 0) return no;
  auto* collected = static_cast<Collected*>(tidyGetAppData(tidyGetMessageDoc(message)));
  HtmlDiagnostics& out = *collected->out;
  // Counted before the limit is looked at: with a limit of 2 and five messages, total ends at 5
  // and messages holds 2, so the caller can tell how many were left out.
  if (out.total++ >= collected->limit) return no;
  HtmlDiagnostic& d = out.messages.emplace_back();
  d.line = tidyGetMessageLine(message);
  d.column = tidyGetMessageColumn(message);
  d.kind = kindOf(level);
  d.key = tidyGetMessageKey(message);
  d.english = tidyGetMessageDefault(message);
  // The library sets the iterator to null after the last argument. The order is kept, as the
  // message texts pick arguments by position.
  for (TidyIterator it = tidyGetMessageArguments(message); it;) {
    TidyMessageArgument argument = tidyGetNextMessageArgument(message, &it);
    d.arguments.push_back(argumentValue(message, &argument));
  }
  return no;
}

struct TidyDocDeleter {
  void operator()(TidyDoc doc) const { tidyRelease(doc); }
};

}  // namespace

bool TidyHtmlChecker::check(std::string_view utf8Page, size_t limit, HtmlDiagnostics& out) {
  out = {};
  const std::unique_ptr<std::remove_pointer_t<TidyDoc>, TidyDocDeleter> doc(tidyCreate());
  if (!doc) return false;
  Collected collected{limit, &out};
  // Capped, so that a very large limit does not take its memory up front.
  out.messages.reserve(std::min<size_t>(limit, 1024));
  tidySetAppData(doc.get(), &collected);
  tidySetMessageCallback(doc.get(), collect);
  tidyOptSetValue(doc.get(), TidyInCharEncoding, "utf8");
  // Columns are counted with this tab width; whoever maps them back to characters must use the
  // same.
  tidyOptSetInt(doc.get(), TidyTabSize, kHtmlCheckTabSize);
  tidyOptSetInt(doc.get(), TidyShowErrors, INT_MAX);
  tidyOptSetBool(doc.get(), TidyShowWarnings, yes);
  tidyOptSetBool(doc.get(), TidyShowInfo, yes);
  // The library reads the buffer and leaves it as it was.
  TidyBuffer input;
  tidyBufInit(&input);
  tidyBufAttach(&input, reinterpret_cast<byte*>(const_cast<char*>(utf8Page.data())),
                static_cast<uint>(utf8Page.size()));
  // 0 is a page without complaints, 1 one with warnings, 2 one with errors, below 0 a failure. At
  // 2 the repair and diagnosis are skipped, yet the check still succeeds with the messages of the
  // parse.
  const int parsed = tidyParseBuffer(doc.get(), &input);
  // The repair on the library's own tree checks the attributes against the doctype's version; no output
  // document is made from it.
  if (parsed >= 0 && parsed < 2 && tidyCleanAndRepair(doc.get()) >= 0) tidyRunDiagnostics(doc.get());
  // The bytes belong to the caller: the buffer must let go of them, not free them.
  tidyBufDetach(&input);
  return parsed >= 0;
}
