// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/launcher.h"

// Starts programs with QProcess::startDetached, never through a shell.
class ProcessLauncher : public Launcher {
 public:
  void startDetached(const std::u16string& program, const std::vector<std::u16string>& arguments) override;
  bool isExecutable(const std::u16string& program) override;
  std::u16string resolvedPath(const std::u16string& program) override;
  std::u16string ownProgram() override;
  std::u16string environment(const std::u16string& name) override;
  // Asks xdg-mime, the tool xdg-open itself asks.
  std::u16string desktopHandler(const std::u16string& mediaType) override;
};
