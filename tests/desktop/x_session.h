// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sys/types.h>
#include <string>

// A private X server (Xvfb, on a display it chooses itself), with the openbox window manager or bare, for
// tests that need real windows, frames and focus. Both are stopped when the session goes.
class XSession {
 public:
  XSession() = default;
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // Starts the server and the window manager if asked and sets DISPLAY; on failure why() tells what went
  // wrong.
  bool start(bool withWindowManager);
  bool running() const { return server_ > 0; }
  bool hasWindowManager() const { return windowManager_ > 0; }
  const std::string& why() const { return why_; }
  const std::string& display() const { return display_; }

 private:
  bool startWindowManager();
  bool windowManagerAnswers() const;

  pid_t server_ = 0;
  pid_t windowManager_ = 0;
  std::string display_;
  std::string why_;
};
