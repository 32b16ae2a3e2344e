#pragma once
#include "core/launcher.h"

// Starts programs with QProcess::startDetached, never through a shell.
class ProcessLauncher : public Launcher {
 public:
  void startDetached(const std::u16string& program, const std::vector<std::u16string>& arguments) override;
  bool isExecutable(const std::u16string& program) override;
};
