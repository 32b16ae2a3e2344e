// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// The program's arguments, split before Qt parses its own options out of them: an argument that names an
// existing file is never shown to Qt (a page called "-reverse" is a page), nor is anything after "--";
// the rest goes to Qt, which takes the options it knows and leaves the others to us as file names.
class CommandLine {
 public:
  CommandLine(int argc, char** argv);

  // What QApplication is to be given; it removes the options it takes.
  int& qtArgc() { return qtArgc_; }
  char** qtArgv() { return qtArgv_.data(); }

  // Once QApplication has run: the file arguments in their order on the command line.
  std::vector<std::u16string> fileArguments() const;

 private:
  std::vector<char*> original_;  // argv[1..]
  size_t optionsEnd_ = 0;        // the index of "--" in original_, or its size
  std::vector<bool> withheld_;   // per argument before optionsEnd_: kept from Qt
  std::vector<char*> qtArgv_;    // argv[0], the arguments shown to Qt, a null pointer
  int qtArgc_ = 0;
};
