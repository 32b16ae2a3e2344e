// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "check/tag_check.h"
#include "core/code_page.h"
#include "core/utf.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

// A program whose folder is a fresh temporary folder, for writing PelodekC.ini into.
struct CheckFixture {
  TestApp t;
  TempFolder temp;
  const std::filesystem::path& folder = temp.path();

  CheckFixture() { t.app.programFolder = folder; }

  // The pair file as the user would write it: the UTF-8 text stored in code page 932.
  void writeIni(const std::string& utf8) { writeIniBytes(encodeCp932(fromUtf8(utf8))); }
  void writeIniBytes(const std::string& bytes) { TempFolder::writeBytes(folder / "PelodekC.ini", bytes); }

  // Runs the check on a new document and gives every message shown.
  std::vector<std::u16string> check(const std::u16string& document) {
    t.openPad(document);
    prcChk(t.app, t.features.tagLists);
    return t.ui.messageTexts();
  }
};

inline std::string show(const std::u16string& s) { return toUtf8(s); }
inline std::string show(const std::vector<std::u16string>& v) {
  std::string out = "{";
  for (const auto& s : v) out += " \"" + toUtf8(s) + "\"";
  return out + " }";
}
