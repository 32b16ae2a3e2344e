// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "files/inplace_copy.h"
#include "files/safe_write.h"
#include "support/other_user.h"
#include "support/real_component.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;
constexpr int kSaves = 100;
constexpr size_t kPageBytes = 1 << 20;

std::string randomBytes(std::mt19937& rng) {
  std::string bytes(kPageBytes, '\0');
  for (char& b : bytes) b = static_cast<char>(rng());
  return bytes;
}

std::set<std::string> names(const fs::path& folder) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename().string());
  return found;
}

// Where the save may make its temporary file: unnamed (O_TMPFILE) as the file system allows, or always
// named, as on file systems without unnamed files. The save names an unnamed file through /proc, so
// without /proc it takes the named route.
enum class TemporaryFile { AsTheSystemAllows, Named };

// Hides /proc from this process alone, in a mount namespace of its own.
bool hideProc() {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
}

// A save in a child process, killed after the given time from the moment it starts writing.
void saveKilledAfter(const std::string& page, const std::string& bytes, std::chrono::microseconds delay,
                     TemporaryFile temporary) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    if (temporary == TemporaryFile::Named && !hideProc()) ::_exit(3);
    const char go = 1;
    if (::write(ready[1], &go, 1) != 1) ::_exit(1);
    try {
      writeFileSafely(page, bytes);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  char go = 0;
  ASSERT_EQ(::read(ready[0], &go, 1), 1);
  ::close(ready[0]);
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A save that finished before the kill must have succeeded.
  if (WIFEXITED(status)) {
    ASSERT_EQ(WEXITSTATUS(status), 0);
  }
}

// A folder on a disk file system (not tmpfs), where the save's sync goes to a device; empty when there is
// none.
fs::path diskFolder() {
  for (const fs::path& folder : {fs::temp_directory_path(), fs::path("/var/tmp"), fs::current_path()}) {
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) == 0 && info.f_type != TMPFS_MAGIC && ::access(folder.c_str(), W_OK) == 0) {
      return folder;
    }
  }
  return {};
}

// 100 saves of a 1 MiB page in a folder under parent, each killed at a random moment. The page then holds
// the old or the new bytes; a page written in place may hold neither only when a whole copy of the new
// bytes is left to recover from. The next save leaves no file but the page's own names. Returns how many
// kills left a temporary file beside the page.
int killSavesRepeatedly(const fs::path& parent, bool inPlace, TemporaryFile temporary) {
  SCOPED_TRACE(inPlace ? "written in place" : "replaced");
  TempFolder folder(parent);
  const ScopedEnv state("XDG_STATE_HOME", (folder / "state").string());
  const fs::path site = folder / "site";
  fs::create_directory(site);
  const std::string page = (site / "page.html").string();
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const std::string versions[] = {randomBytes(rng), randomBytes(rng)};

  writeFileSafely(page, versions[1]);
  std::set<std::string> pageNames = {"page.html"};
  if (inPlace) {
    fs::create_hard_link(page, site / "other.html");
    pageNames.insert("other.html");
  }
  int sawOld = 0, sawNew = 0, recovered = 0, copies = 0, leftBeside = 0;
  std::chrono::microseconds span{0};
  for (int save = 0; save < kSaves; ++save) {
    const std::string& oldBytes = versions[save % 2];
    const std::string& newBytes = versions[(save + 1) % 2];
    // The next save after the last kill. Its length sets the span the next kill falls in, so that the
    // kills keep landing on both sides of the change however busy the machine is.
    const auto start = std::chrono::steady_clock::now();
    writeFileSafely(page, oldBytes);
    span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::uniform_int_distribution<long> moment(0, span.count() * 3 / 2);
    EXPECT_EQ(names(site), pageNames) << "after save " << save;
    if (inPlace) {
      EXPECT_TRUE(!fs::exists(inPlaceCopyFolder()) || fs::is_empty(inPlaceCopyFolder())) << "after save " << save;
    }

    saveKilledAfter(page, newBytes, std::chrono::microseconds(moment(rng)), temporary);
    if (::testing::Test::HasFatalFailure()) return leftBeside;
    if (names(site) != pageNames) ++leftBeside;
    const std::string now = TempFolder::readBytes(page);
    const std::vector<LeftoverInPlaceCopy> leftovers = findLeftoverInPlaceCopies();
    if (now == oldBytes) {
      ++sawOld;
    } else if (now == newBytes) {
      ++sawNew;
    } else {
      EXPECT_TRUE(inPlace) << "torn page after save " << save;
      EXPECT_EQ(leftovers.size(), 1u) << "torn page and no copy after save " << save;
      ++recovered;
    }
    for (const LeftoverInPlaceCopy& leftover : leftovers) {
      EXPECT_EQ(leftover.target, page);
      EXPECT_EQ(TempFolder::readBytes(leftover.copy), newBytes);
      discardInPlaceCopy(leftover);
      ++copies;
    }
    if (::testing::Test::HasFailure()) return leftBeside;
  }
  writeFileSafely(page, versions[0]);
  EXPECT_EQ(names(site), pageNames);
  // Both sides of the moment the page changes were hit.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew + recovered, 0);
  std::printf(
      "%s in %s: %d old, %d new, %d torn with a whole copy, %d copies left, %d temporary files left; one "
      "save takes %ld us\n",
      inPlace ? "in place" : "replaced", parent.c_str(), sawOld, sawNew, recovered, copies, leftBeside,
      static_cast<long>(span.count()));
  return leftBeside;
}

// In memory, where the disk's sync does not set the pace, and on a disk, where it does.
TEST(SaveUnderKill, ThePageIsOldOrNewAndTheNextSaveLeavesNothingBehind) {
  const fs::path disk = diskFolder();
  if (disk.empty()) SKIP_WITHOUT_COMPONENT("no folder on a disk file system");
  for (const fs::path& parent : {fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : disk, disk}) {
    for (const bool inPlace : {false, true}) killSavesRepeatedly(parent, inPlace, TemporaryFile::AsTheSystemAllows);
  }
}

// Where the file system has no unnamed files, the temporary file has a name from its first byte: a kill
// leaves it beside the page, and the next save removes it.
TEST(SaveUnderKill, ANamedTemporaryFileLeftByAKilledSaveGoesWithTheNextSave) {
  if (!canActAsOtherUsers()) GTEST_SKIP() << "needs root to hide /proc from the save";
  const fs::path disk = diskFolder();
  if (disk.empty()) SKIP_WITHOUT_COMPONENT("no folder on a disk file system");
  EXPECT_GT(killSavesRepeatedly(disk, false, TemporaryFile::Named), 0);
  killSavesRepeatedly(disk, true, TemporaryFile::Named);
}
// A save removes what earlier saves of the same page left and nothing else: not another page's, not
// one a running save holds, not another program's.
TEST(SaveLeftovers, TheNextSaveRemovesOnlyItsOwnPagesUnheldTemporaryFiles) {
  TempFolder folder;
  const fs::path page = folder / "page.html";
  TempFolder::writeBytes(page, "old");
  const char* stay[] = {".page.html.pelodek-HeLd99", ".other.html.pelodek-AbCd12", ".page.html.AbCd12",
                        ".page.html.pelodek-AbC", "page.html.pelodek-AbCd12"};
  for (const char* name : stay) TempFolder::writeBytes(folder / name, "x");
  TempFolder::writeBytes(folder / ".page.html.pelodek-AbCd12", "left by a killed save");
  const int held = ::open((folder / stay[0]).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  writeFileSafely(page.string(), "new");
  ::close(held);
  std::set<std::string> expected(std::begin(stay), std::end(stay));
  expected.insert("page.html");
  EXPECT_EQ(names(folder.path()), expected);
  EXPECT_EQ(TempFolder::readBytes(page), "new");
}
}  // namespace
