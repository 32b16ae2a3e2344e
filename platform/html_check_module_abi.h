// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/html_checker.h"

// The one entry of the HTML check's module, the shared library that holds the libtidy checker, so that the
// program loads libtidy only when the first check runs.
// A new checker, owned by the caller; nullptr when the library cannot work.
using CreateHtmlChecker = HtmlChecker* (*)();
inline constexpr char kCreateHtmlCheckerSymbol[] = "pelodek_create_html_checker_v1";
