#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "files/inplace_copy.h"
#include "files/safe_write.h"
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

// A save in a child process, killed after the given time from the moment it starts writing.
void saveKilledAfter(const std::string& page, const std::string& bytes, std::chrono::microseconds delay) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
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

// 100 saves of a 1 MiB page, each killed at a random moment. The page then holds the old or the new
// bytes; a page written in place may hold neither only when a whole copy of the new bytes is left to
// recover from. The next save leaves no file but the page's own names.
TEST(SaveUnderKill, ThePageIsOldOrNewAndTheNextSaveLeavesNothingBehind) {
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "written in place" : "replaced");
    // In memory where the system has it, so that the disk's sync does not set the pace.
    TempFolder folder(fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path());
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
    int sawOld = 0, sawNew = 0, recovered = 0, copies = 0;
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
      ASSERT_EQ(names(site), pageNames) << "after save " << save;
      if (inPlace) {
        ASSERT_TRUE(!fs::exists(inPlaceCopyFolder()) || fs::is_empty(inPlaceCopyFolder())) << "after save " << save;
      }

      saveKilledAfter(page, newBytes, std::chrono::microseconds(moment(rng)));
      const std::string now = TempFolder::readBytes(page);
      const std::vector<LeftoverInPlaceCopy> leftovers = findLeftoverInPlaceCopies();
      if (now == oldBytes) {
        ++sawOld;
      } else if (now == newBytes) {
        ++sawNew;
      } else {
        ASSERT_TRUE(inPlace) << "torn page after save " << save;
        ASSERT_EQ(leftovers.size(), 1u) << "torn page and no copy after save " << save;
        ++recovered;
      }
      for (const LeftoverInPlaceCopy& leftover : leftovers) {
        EXPECT_EQ(leftover.target, page);
        EXPECT_EQ(TempFolder::readBytes(leftover.copy), newBytes);
        discardInPlaceCopy(leftover);
        ++copies;
      }
    }
    writeFileSafely(page, versions[0]);
    EXPECT_EQ(names(site), pageNames);
    // Both sides of the moment the page changes were hit.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew + recovered, 0);
    std::printf("%s: %d old, %d new, %d torn with a whole copy, %d copies left; one save takes %ld us\n",
                inPlace ? "in place" : "replaced", sawOld, sawNew, recovered, copies, static_cast<long>(span.count()));
  }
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
