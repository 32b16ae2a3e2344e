// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/html_check_module_abi.h"
#include "platform/tidy/tidy_html_checker.h"

// Hands a new checker across the module's C entry point, a failed construction coming back as null
// because no exception may cross it.
extern "C" __attribute__((visibility("default"))) HtmlChecker* pelodek_create_html_checker_v1() {
  try {
    return new TidyHtmlChecker;
  } catch (...) {
    return nullptr;
  }
}
