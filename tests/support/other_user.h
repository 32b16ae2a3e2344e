// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

// Parts of a test run as an ordinary user, the way people meet permissions: the superuser passes every
// check. When the tests run as root, a child process takes ids that no user or group of the system has.
struct UserIds {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;  // supplementary groups
};

inline bool canActAsOtherUsers() { return ::geteuid() == 0; }

// Ids free both as user and as group id, from the first one asked, the same ones on every call.
inline std::vector<uid_t> unusedIds(size_t count, uid_t from = 61000) {
  std::vector<uid_t> ids;
  for (uid_t id = from; ids.size() < count && id < 65000; ++id) {
    if (!::getpwuid(id) && !::getgrgid(id)) ids.push_back(id);
  }
  return ids;
}

// Runs act in a child process with the given ids (or the current ones, when ids is nullptr) and returns
// the text act returned; a child that fails returns a text saying so, which no test expects.
inline std::string runInChild(const UserIds* ids, const std::function<std::string()>& act) {
  int out[2];
  if (::pipe(out) != 0) return "[pipe failed]";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    std::string result;
    int status = 0;
    try {
      if (ids && (::setgroups(ids->groups.size(), ids->groups.data()) != 0 || ::setgid(ids->gid) != 0 ||
                  ::setuid(ids->uid) != 0)) {
        result = "[could not change user]";
        status = 1;
      } else {
        result = act();
      }
    } catch (const std::exception& e) {
      result = std::string("[exception: ") + e.what() + "]";
      status = 1;
    }
    for (size_t done = 0; done < result.size();) {
      const ssize_t n = ::write(out[1], result.data() + done, result.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(status);
  }
  ::close(out[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) result += "[child failed]";
  return result;
}
