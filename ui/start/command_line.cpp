// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/command_line.h"

#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/qt_text.h"

namespace {
// Qt's documented options that take the next argument as their value, which may well be a file's name
// (-stylesheet my.qss): the value goes with its option.
constexpr std::string_view kOptionsWithValue[] = {"-platform",      "-platformpluginpath",
                                                  "-platformtheme", "-plugin",
                                                  "-qmljsdebugger", "-qwindowgeometry",
                                                  "-geometry",      "-qwindowicon",
                                                  "-icon",          "-qwindowtitle",
                                                  "-title",         "-display",
                                                  "-name",          "-session",
                                                  "-style",         "-stylesheet",
                                                  "-visual"};

bool takesValue(std::string_view argument) {
  // Qt reads "--style" as "-style".
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return std::find(std::begin(kOptionsWithValue), std::end(kOptionsWithValue), argument) != std::end(kOptionsWithValue);
}

bool namesExistingFile(const char* argument) {
  struct stat info {};
  return ::lstat(argument, &info) == 0;
}
}  // namespace

CommandLine::CommandLine(int argc, char** argv) : original_(argv + std::min(argc, 1), argv + argc) {
  optionsEnd_ = static_cast<size_t>(
      std::find_if(original_.begin(), original_.end(), [](const char* a) { return std::strcmp(a, "--") == 0; }) -
      original_.begin());
  qtArgv_.push_back(argc > 0 ? argv[0] : nullptr);
  withheld_.assign(optionsEnd_, false);
  for (size_t i = 0; i < optionsEnd_; ++i) {
    const bool valueOfOption = i > 0 && !withheld_[i - 1] && takesValue(original_[i - 1]);
    withheld_[i] = !valueOfOption && namesExistingFile(original_[i]);
    if (!withheld_[i]) qtArgv_.push_back(original_[i]);
  }
  qtArgc_ = static_cast<int>(qtArgv_.size());
  qtArgv_.push_back(nullptr);
}

std::vector<std::u16string> CommandLine::fileArguments() const {
  // Qt moves the arguments it leaves to the front of the array it was given, in their order.
  const auto leftByQt = [&](const char* argument) {
    return std::find(qtArgv_.begin() + 1, qtArgv_.begin() + qtArgc_, argument) != qtArgv_.begin() + qtArgc_;
  };
  std::vector<std::u16string> files;
  for (size_t i = 0; i < original_.size(); ++i) {
    if (i == optionsEnd_) continue;
    if (i > optionsEnd_ || withheld_[i] || leftByQt(original_[i])) {
      files.push_back(toU16(QFile::decodeName(original_[i])));
    }
  }
  return files;
}
