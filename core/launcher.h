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
};
