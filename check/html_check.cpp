// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/html_check.h"

#include <algorithm>

#include "check/html_messages_ja.h"
#include "check/tidy_places.h"
#include "core/busy_guard.h"
#include "core/messages.h"
#include "core/utf.h"

namespace {
constexpr char16_t kCannotCheck[] = u"HTMLの検査に使うﾗｲﾌﾞﾗﾘ (libtidy) を読み込めません。";
}  // namespace

namespace {
// The library's columns after a lone CR go wrong (it counts on from the line before): it gets an LF there,
// which ends the line as the CR does.
std::string pageForLibrary(std::u16string_view text) {
  // An unpaired surrogate (a raw byte among them) goes as U+FFFD: one character, as it is one in the text.
  std::string page = toUtf8(text);
  for (size_t i = page.find('\r'); i != std::string::npos; i = page.find('\r', i + 1)) {
    if (i + 1 == page.size() || page[i + 1] != '\n') page[i] = '\n';
  }
  return page;
}
}  // namespace

std::optional<HtmlCheckReport> checkHtml(HtmlChecker& checker, std::u16string_view text, size_t limit) {
  HtmlDiagnostics found;
  if (!checker.check(pageForLibrary(text), limit, found)) return std::nullopt;
  HtmlCheckReport report;
  report.omitted = found.total - found.messages.size();
  report.problems.reserve(found.messages.size());
  const TidyPlaces places(text);
  for (HtmlDiagnostic& d : found.messages) {
    HtmlProblem p;
    p.place = places.offsetOf(d.line, d.column);
    if (p.place >= 0) {
      p.line = places.lineOf(p.place);
      p.column = places.columnOf(p.place);
    }
    p.kind = d.kind;
    p.text = htmlMessageText(d);
    p.key = std::move(d.key);
    report.problems.push_back(std::move(p));
  }
  // Sorted by place through a table of keys: each row is moved once.
  std::vector<std::pair<int32_t, size_t>> order;
  order.reserve(report.problems.size());
  for (size_t i = 0; i < report.problems.size(); ++i) {
    const int32_t place = report.problems[i].place;
    order.emplace_back(place < 0 ? INT32_MAX : place, i);
  }
  std::sort(order.begin(), order.end());
  std::vector<HtmlProblem> sorted;
  sorted.reserve(order.size());
  for (const auto& [place, i] : order) sorted.push_back(std::move(report.problems[i]));
  report.problems = std::move(sorted);
  return report;
}

std::optional<size_t> nextProblemRow(std::span<const int32_t> places, int32_t caret, std::optional<size_t> current) {
  const size_t count = places.size();
  if (current && *current < count && places[*current] == caret) {
    for (size_t step = 1; step <= count; ++step) {
      const size_t row = (*current + step) % count;
      if (places[row] >= 0) return row;
    }
  }
  std::optional<size_t> first;
  for (size_t row = 0; row < count; ++row) {
    if (places[row] < 0) continue;
    if (places[row] > caret) return row;
    if (!first) first = row;
  }
  return first;
}

void checkActiveDocument(App& app) {
  const Document* document = app.documents.active(app.ui);
  if (!document) return;
  PadWindow* pad = document->window;
  std::optional<HtmlCheckReport> report;
  {
    const BusyGuard busy(app.ui, BusyScope::Screen);
    if (app.htmlChecker) report = checkHtml(*app.htmlChecker, pad->txtPad().Text());
  }
  if (!report) {
    showMessage(app, kCannotCheck);
    return;
  }
  report->documentTitle = document->title();
  app.ui.showHtmlCheck(*pad, std::move(*report));
}

void followEdit(std::span<int64_t> places, int64_t position, int64_t inserted, int64_t removed) {
  for (int64_t& p : places) {
    if (p < position) continue;
    if (removed > 0) p = p < position + removed ? position : p - removed;
    p += inserted;
  }
}
