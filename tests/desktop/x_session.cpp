// SPDX-License-Identifier: GPL-3.0-or-later
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Starts a quiet program that dies with the test program, even when that crashes. It inherits the open
// descriptors that are not close-on-exec: Xvfb writes its display to one.
pid_t spawn(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  // Built before the fork, so the child has nothing to allocate before it execs. The pointers lead
  // into command, which must stay alive until then.
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  // The parent leaves here. A failed fork becomes 0, the value that stands for "no process"
  // throughout; a failed exec still gives a positive pid, whose process ends with 127.
  if (pid != 0) return pid < 0 ? 0 : pid;
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  ::dup2(null, 2);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

// Setting the pid to 0 makes a second call harmless, which the destructor relies on after a failed
// start. The guard also matters to kill, where 0 and -1 would address whole groups of processes.
void stop(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  pid = 0;
}

// With WNOHANG waitpid returns 0 at once while the child still runs, and its pid once it has
// ended.
bool exited(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == pid; }

// Whether a program of that name is on the PATH: a start that cannot exec is told apart from one that fails.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string folder(rest.substr(0, colon));
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return false;
}

}  // namespace

// The window manager is a client of the server, so it goes first.
XSession::~XSession() {
  stop(windowManager_);
  stop(server_);
}

bool XSession::start(bool withWindowManager) {
  for (const char* tool : {"Xvfb", "openbox", "xprop"}) {
    // A bare session needs Xvfb alone; openbox and xprop count only when a window manager is
    // wanted.
    if ((withWindowManager || std::string_view(tool) == "Xvfb") && !onPath(tool)) {
      why_ = std::string(tool) + " is not installed";
      return false;
    }
  }
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    why_ = "no pipe for Xvfb";
    return false;
  }
  ::fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
  // The child inherits the write end under the same number, so that number can be passed as text.
  // The read end is close-on-exec and stays here.
  server_ = spawn({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", "1280x1024x24", "-dpi", "96",
                   "-nolisten", "tcp", "-noreset"});
  ::close(pipeEnds[1]);
  if (server_ <= 0) {
    ::close(pipeEnds[0]);
    why_ = "Xvfb could not be started (is the xvfb package installed?)";
    return false;
  }
  std::string number;
  pollfd wait{pipeEnds[0], POLLIN, 0};
  // Reads byte by byte up to the line end: "99\n" gives display ":99". If Xvfb dies, read reports
  // end of file, because the parent has closed its own write end; ten silent seconds end the loop
  // too.
  while (::poll(&wait, 1, 10000) > 0) {
    char c;
    if (::read(pipeEnds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(pipeEnds[0]);
  if (number.empty()) {
    stop(server_);
    why_ = "Xvfb started but named no display";
    return false;
  }
  display_ = ":" + number;
  ::setenv("DISPLAY", display_.c_str(), 1);
  // DISPLAY has to be set by now, since openbox and the xprop probe find the server through it.
  return !withWindowManager || startWindowManager();
}

bool XSession::windowManagerAnswers() const {
  // openbox sets this property on the root window once it manages the screen.
  const pid_t probe = spawn({"sh", "-c", "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"});
  int status = 0;
  // A pipeline's status is that of its last command, so 0 means that grep found the window id.
  return probe > 0 && ::waitpid(probe, &status, 0) == probe && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool XSession::startWindowManager() {
  windowManager_ = spawn({"openbox", "--sm-disable"});
  if (windowManager_ <= 0) {
    why_ = "openbox could not be started (is the openbox package installed?)";
    return false;
  }
  // At least five seconds of tries, cut short when openbox itself has ended.
  for (int i = 0; i < 200; ++i) {
    if (windowManagerAnswers()) return true;
    if (exited(windowManager_)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  why_ = "openbox did not take over the screen (is x11-utils installed for xprop?)";
  stop(windowManager_);
  return false;
}
