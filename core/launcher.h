// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// Starts a program without waiting and without a shell. Failures throw Failure.
class Launcher {
 public:
  virtual ~Launcher() = default;
  virtual void startDetached(const std::u16string& program, const std::vector<std::u16string>& arguments) = 0;
  // Whether program names an executable file: a path, or a name found on PATH.
  virtual bool isExecutable(const std::u16string& program) = 0;
  // The file an executable program names, links followed; "" when it names none.
  virtual std::u16string resolvedPath(const std::u16string& program) = 0;
  // The running program's own file, links followed.
  virtual std::u16string ownProgram() = 0;
  // A variable of the program's environment; "" when unset.
  virtual std::u16string environment(const std::u16string& name) = 0;
  // The desktop entry (such as "pelodek.desktop") that the desktop opens files of the media type with; ""
  // when it names none.
  virtual std::u16string desktopHandler(const std::u16string& mediaType) = 0;
};
