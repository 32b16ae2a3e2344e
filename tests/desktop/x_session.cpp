#include "x_session.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

pid_t spawn(const std::vector<std::string>& command, const posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

void stop(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  pid = 0;
}

bool exited(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == pid; }

}  // namespace

XSession::~XSession() {
  stopWindowManager();
  stop(server_);
}

bool XSession::start() {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    why_ = "no pipe for Xvfb";
    return false;
  }
  ::fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  server_ = spawn({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", "1280x1024x24", "-dpi", "96",
                   "-nolisten", "tcp", "-noreset"},
                  &actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (server_ <= 0) {
    ::close(pipeEnds[0]);
    why_ = "Xvfb could not be started (is the xvfb package installed?)";
    return false;
  }
  std::string number;
  pollfd wait{pipeEnds[0], POLLIN, 0};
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
  return startWindowManager();
}

bool XSession::windowManagerAnswers() const {
  // openbox sets this property on the root window once it manages the screen.
  const pid_t probe = spawn({"sh", "-c", "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"});
  int status = 0;
  return probe > 0 && ::waitpid(probe, &status, 0) == probe && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool XSession::startWindowManager() {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  windowManager_ = spawn({"openbox", "--sm-disable"}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  if (windowManager_ <= 0) {
    why_ = "openbox could not be started (is the openbox package installed?)";
    return false;
  }
  for (int i = 0; i < 200; ++i) {
    if (windowManagerAnswers()) return true;
    if (exited(windowManager_)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  why_ = "openbox did not take over the screen (is x11-utils installed for xprop?)";
  stop(windowManager_);
  return false;
}

void XSession::stopWindowManager() {
  stop(windowManager_);
  // The property stays on the root window after openbox has gone; it must not look alive to a restart.
  const pid_t clear = spawn({"xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK"});
  if (clear > 0) ::waitpid(clear, nullptr, 0);
}
