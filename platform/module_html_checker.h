// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <memory>

#include "core/html_checker.h"

// The HTML check's libtidy checker, loaded from its module when the first check runs; until then the program
// has neither the module nor libtidy in memory. A module that cannot be loaded makes every check fail.
class ModuleHtmlChecker : public HtmlChecker {
 public:
  explicit ModuleHtmlChecker(std::filesystem::path module);
  ~ModuleHtmlChecker() override;

  // Beside the executable in a build tree, else the installed library folder.
  static std::filesystem::path defaultModule();

  bool check(std::string_view utf8Page, size_t limit, HtmlDiagnostics& out) override;

 private:
  std::filesystem::path module_;
  std::unique_ptr<HtmlChecker> checker_;
  bool moduleFailed_ = false;
};
