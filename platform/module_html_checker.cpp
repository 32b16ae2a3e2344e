// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/module_html_checker.h"

#include "platform/html_check_module_abi.h"
#include "platform/program_module.h"

// Passes page checks on to a checker that its module creates at the first check and that later
// checks reuse. If none can be had, that is remembered, and each later check returns false at
// once.
ModuleHtmlChecker::ModuleHtmlChecker(std::filesystem::path module) : module_(std::move(module)) {}

ModuleHtmlChecker::~ModuleHtmlChecker() = default;

std::filesystem::path ModuleHtmlChecker::defaultModule() { return moduleFile("pelodek-tidy.so"); }

bool ModuleHtmlChecker::check(std::string_view utf8Page, size_t limit, HtmlDiagnostics& out) {
  if (!checker_ && !moduleFailed_) {
    const auto create = reinterpret_cast<CreateHtmlChecker>(moduleEntry(module_, kCreateHtmlCheckerSymbol));
    if (create) checker_.reset(create());
    moduleFailed_ = !checker_;
  }
  return checker_ && checker_->check(utf8Page, limit, out);
}
