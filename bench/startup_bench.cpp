// SPDX-License-Identifier: GPL-3.0-or-later
// Start to window mapped, and resident memory with the page open, for this program and the peer editors
// installed beside it, in turn under one private X server with a window manager. Every start gets a fresh
// HOME and opens the same 65,000-byte Shift_JIS page. The figure is the wall time from the spawn to the
// MapNotify of a top-level window whose _NET_WM_PID is the started process.
// Run: build/bench/startup_bench (needs featherpad and geany: apt-get install featherpad geany)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "bench/support/pages.h"
#include "bench/support/ratio_reporter.h"
#include "bench/support/x_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Program {
  const char* name;
  std::string path;
};

// PELODEK_BEFORE names another build of the program, measured in the same run (before and after a change).
const char* const kBefore = std::getenv("PELODEK_BEFORE");
const Program kPrograms[] = {
    {"pelodek", PELODEK_BINARY_DIR "/pelodek"},
    {"featherpad", "/usr/bin/featherpad"},
    {"geany", "/usr/bin/geany"},
    {"pelodek-before", kBefore ? kBefore : ""},
};

fs::path makeFolder() {
  std::string pattern = (fs::temp_directory_path() / "pelodek-start-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// The page every program opens, written once.
const fs::path& pageFile() {
  static const fs::path file = [] {
    fs::path f = makeFolder() / "page.html";
    std::ofstream(f, std::ios::binary) << encodeCp932(bench::makePage(65000));
    return f;
  }();
  return file;
}

class Watcher {
 public:
  Watcher() : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
  }
  ~Watcher() {
    if (display_) XCloseDisplay(display_);
  }
  bool ok() const { return display_ != nullptr; }

  // Waits until a top-level window of pid is mapped; false after the timeout.
  bool waitForMapped(pid_t pid, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    for (;;) {
      while (XPending(display_)) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type == CreateNotify) {
          XSelectInput(display_, e.xcreatewindow.window, StructureNotifyMask);
          XWindowAttributes a;
          if (XGetWindowAttributes(display_, e.xcreatewindow.window, &a) && a.map_state != IsUnmapped &&
              ownedBy(e.xcreatewindow.window, pid)) {
            return true;
          }
        } else if (e.type == MapNotify && ownedBy(e.xmap.window, pid)) {
          return true;
        }
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{ConnectionNumber(display_), POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(left));
    }
  }

  // Forgets the events of earlier runs.
  void drain() {
    XSync(display_, False);
    while (XPending(display_)) {
      XEvent e;
      XNextEvent(display_, &e);
    }
  }

 private:
  bool ownedBy(Window w, pid_t pid) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, w, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
            Success ||
        !data) {
      return false;
    }
    const bool same = count == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    XFree(data);
    return same;
  }

  Display* display_;
  Atom pidAtom_ = None;
};

// A fresh HOME and no session bus, the same for every program.
std::vector<std::string> freshEnvironment(const fs::path& home) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("HOME=", 0) == 0 || v.rfind("XDG_", 0) == 0 || v.rfind("DBUS_", 0) == 0) continue;
    env.push_back(v);
  }
  env.push_back("HOME=" + home.string());
  env.push_back("XDG_RUNTIME_DIR=" + home.string());
  env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (home / "no-bus").string());
  return env;
}

pid_t start(const Program& program, const fs::path& home) {
  std::vector<std::string> env = freshEnvironment(home);
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string page = pageFile().string();
  std::string path = program.path;
  char* argv[] = {path.data(), page.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int r = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return r == 0 ? pid : 0;
}

void end(pid_t pid) {
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

std::optional<double> residentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kib;
      status >> kib;
      return kib / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return std::nullopt;
}

// Manual time: the spawn to the window's map. With settle > 0 the program is left that long afterwards
// (to open the page and paint) and its resident memory is taken.
void run(benchmark::State& state, const Program& program, std::chrono::milliseconds settle) {
  if (!fs::exists(program.path)) {
    state.SkipWithError((program.path + " is not installed").c_str());
    return;
  }
  Watcher watcher;
  if (!watcher.ok()) {
    state.SkipWithError("no X display");
    return;
  }
  double rss = 0;
  for (auto _ : state) {
    const fs::path home = makeFolder();
    watcher.drain();
    const auto t0 = Clock::now();
    const pid_t pid = start(program, home);
    const bool mapped = pid > 0 && watcher.waitForMapped(pid, std::chrono::seconds(10));
    const auto t1 = Clock::now();
    if (mapped && settle.count() > 0) {
      std::this_thread::sleep_for(settle);
      rss += residentMiB(pid).value_or(0);
    }
    if (pid > 0) end(pid);
    fs::remove_all(home);
    if (!mapped) {
      state.SkipWithError("no window was mapped within 10 s");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  if (settle.count() > 0) state.counters["rss_MiB"] = rss / static_cast<double>(state.iterations());
}

void BM_StartToMapped(benchmark::State& state) { run(state, kPrograms[state.range(0)], std::chrono::milliseconds(0)); }
void BM_ResidentMemory(benchmark::State& state) {
  run(state, kPrograms[state.range(0)], std::chrono::milliseconds(1500));
}

void programs(benchmark::internal::Benchmark* b) {
  b->ArgName("program");
  // The peers first: they are the yardsticks of this program's start.
  for (int i = 1; i < static_cast<int>(std::size(kPrograms)); ++i) {
    if (!kPrograms[i].path.empty()) b->Arg(i);
  }
  b->Arg(0);
}

}  // namespace

// program: 0 pelodek, 1 featherpad, 2 geany, 3 the build named by PELODEK_BEFORE.
BENCHMARK(BM_StartToMapped)->Apply(programs)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentMemory)->Apply(programs)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::XServer x;
  const std::string run = "BM_StartToMapped/program:%d/iterations:15/manual_time";
  const auto named = [&run](int program) {
    return run.substr(0, run.find('%')) + std::to_string(program) + run.substr(run.find('%') + 2);
  };
  return bench::runWithRatios({{named(0), named(1), "", "featherpad_ratio"}, {named(0), named(2), "", "geany_ratio"}});
}
