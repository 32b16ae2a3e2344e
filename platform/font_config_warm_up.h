#pragma once
#include <thread>

// Fontconfig reads its configuration files and font caches in a thread of its own while the program
// connects to the display; the first font Qt looks up then finds them loaded.
class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  ~FontConfigWarmUp();
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

  // Returns once fontconfig is ready; before the first font is used.
  void wait();

 private:
  std::thread thread_;
};
