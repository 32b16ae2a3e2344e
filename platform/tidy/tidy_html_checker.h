// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/html_checker.h"

// The check with libtidy: the page parsed as UTF-8, repaired in the library's tree (where the attributes are
// checked) and diagnosed, no output document made. The doctype
// chooses the rules (HTML5, the older HTML versions, XHTML with its empty elements).
class TidyHtmlChecker : public HtmlChecker {
 public:
  bool check(std::string_view utf8Page, size_t limit, HtmlDiagnostics& out) override;
};
