// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/journal_folder.h"
#include "files/journal_writer.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {
// Exercises the crash-journal folder and the writer that fills it, using real files in a temporary
// folder. One JournalFolder object plays one running program: while it lives, its journals are
// withheld from other programs' claims, and destroying it leaves them behind to be claimed. The
// helpers write journals either under such a live program or by hand under an invented one. A
// claim lasts until it is released, so the tests that start several programs release between them.
// With JournalWriter the work is queued, and flush must come before the files are looked at.
mode_t modeOf(const fs::path& p) {
  struct stat info {};
  EXPECT_EQ(::stat(p.c_str(), &info), 0) << p;
  return info.st_mode & 07777;
}

Journal journalOf(std::u16string text) {
  Journal j;
  j.title = u"無題_1";
  j.text = std::move(text);
  return j;
}

// In order of document number within each program; the programs in any order.
std::vector<std::u16string> textsOf(const Leftovers& found) {
  std::vector<std::u16string> texts;
  for (const LeftoverJournal& j : found.journals) texts.push_back(j.journal.text);
  return texts;
}

// Sorted, because directory_iterator promises no order.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A program's journal written as the writer writes it, under a program name of our choice.
fs::path writeAs(const fs::path& folder, const std::string& session, int n, const std::u16string& text) {
  // For kGone and 1 this gives "4242-00000000deadbeef-1.journal", so the file counts as a journal
  // of that session.
  const fs::path file = folder / (session + "-" + std::to_string(n) + ".journal");
  writeFileAtomically(file, encodeJournal(journalOf(text)));
  return file;
}

constexpr char kGone[] = "4242-00000000deadbeef";  // a program that left no lock file behind
}  // namespace

TEST(JournalFolder, IsPrivateToTheUserAndSoAreItsJournals) {
  TempFolder temp;
  const fs::path folder = temp / "state/Pelodek/recovery";
  // With an empty mask the system takes no permission bits away, so the modes below must come from
  // the code under test. The mask belongs to the whole process and is put back at the end.
  const mode_t oldMask = ::umask(0);
  {
    JournalFolder journals(folder);
    writeFileAtomically(journals.journalFile(1), encodeJournal(journalOf(u"x")));
    EXPECT_EQ(modeOf(temp / "state"), 0700u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(journals.journalFile(1)), 0600u);
    // Covers whatever else the folder holds at this moment, not just journal 1.
    for (const std::string& name : namesIn(folder)) EXPECT_EQ(modeOf(folder / name), 0600u) << name;
  }
  fs::permissions(folder, fs::perms::all);
  { JournalFolder again(folder); }
  EXPECT_EQ(modeOf(folder), 0700u);  // an existing folder others could read is closed again
  ::umask(oldMask);
}

TEST(JournalFolder, ARunningProgramsJournalsAreNeverOfferedAGoneProgramsAreOnce) {
  TempFolder temp;
  auto first = std::make_unique<JournalFolder>(temp.path());
  // Number 2 is written before number 1, so the later order "first", "second" can come only from
  // the document number and not from the time of writing.
  writeFileAtomically(first->journalFile(2), encodeJournal(journalOf(u"second")));
  writeFileAtomically(first->journalFile(1), encodeJournal(journalOf(u"first")));
  const fs::path lockless = writeAs(temp.path(), kGone, 1, u"gone");

  JournalFolder second(temp.path());
  // The first program still lives, so only the journal without a lock is handed out.
  EXPECT_EQ(textsOf(second.claimLeftovers()), (std::vector<std::u16string>{u"gone"}));
  // Ends the claim. The third program below expects to find this same journal again.
  second.releaseLeftovers();

  first.reset();  // ends as a killed program would leave its journals, without its lock
  {
    JournalFolder third(temp.path());
    const Leftovers found = third.claimLeftovers();
    std::vector<std::u16string> texts = textsOf(found);
    // Programs may come in any order, so "gone" can stand before or after the other two. Taking it
    // out leaves just the order within the first program to compare.
    std::erase(texts, u"gone");
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"first", u"second"}));
    // Two journals of the first program and the one without a lock.
    EXPECT_EQ(found.journals.size(), 3u);
    // While the third decides, a fourth program starting sees none of them.
    JournalFolder fourth(temp.path());
    EXPECT_TRUE(fourth.claimLeftovers().journals.empty());
    fourth.releaseLeftovers();
    third.releaseLeftovers();
  }
  // Nothing was decided, so nothing went.
  JournalFolder fifth(temp.path());
  EXPECT_EQ(fifth.claimLeftovers().journals.size(), 3u);
  EXPECT_TRUE(fs::exists(lockless));
}

TEST(JournalFolder, DamagedAndForeignFilesAreListedNotLoadedAndNotDeleted) {
  TempFolder temp;
  const fs::path good = writeAs(temp.path(), kGone, 1, u"good");
  const fs::path cut = writeAs(temp.path(), kGone, 2, u"will be cut");
  // The last four bytes of a journal are its checksum, so taking three off leaves it incomplete.
  fs::resize_file(cut, fs::file_size(cut) - 3);
  const fs::path foreign = temp / "notes.txt";
  TempFolder::writeBytes(foreign, "mine");
  const fs::path link = temp / (std::string(kGone) + "-3.journal");
  // The link has a proper journal name and leads to a good journal, and still it must be listed as
  // unreadable rather than loaded a second time.
  fs::create_symlink(good, link);
  fs::create_directory(temp / "subfolder");
  // A half-written temporary of the gone program, and a lock file that no program holds any more.
  const fs::path half = temp / ("." + std::string(kGone) + "-4.journal.Ab12Cd");
  TempFolder::writeBytes(half, "PELODEK-JOURNAL\n");
  const fs::path staleLock = temp / "77-0123456789abcdef.lock";
  TempFolder::writeBytes(staleLock, "");

  JournalFolder journals(temp.path());
  const Leftovers found = journals.claimLeftovers();
  EXPECT_EQ(textsOf(found), (std::vector<std::u16string>{u"good"}));
  // The order is part of the check: numbers 2 and 3 of the gone program, then notes.txt. The
  // subfolder, the temporary and the stale lock are not listed.
  EXPECT_EQ(found.unreadable, (std::vector<fs::path>{cut, link, foreign}));
  journals.releaseLeftovers();
  EXPECT_TRUE(fs::exists(cut));
  EXPECT_TRUE(fs::exists(foreign));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_FALSE(fs::exists(half));
  EXPECT_FALSE(fs::exists(staleLock));
}

TEST(JournalWriter, WritesAndRemovesInOrderOffTheCallersThread) {
  TempFolder temp;
  JournalFolder folder(temp.path());
  JournalWriter writer;
  const fs::path one = folder.journalFile(1);
  const fs::path two = folder.journalFile(2);
  // Fifty versions go to the same path. Whether each one reaches the disk is left open; what
  // counts is that the last request wins.
  for (int i = 0; i < 50; ++i) writer.write(one, journalOf(u"version " + std::u16string(1, char16_t(u'0' + i % 10))));
  writer.write(one, journalOf(u"last"));
  writer.write(two, journalOf(u"two"));
  // Must take effect after the write of the same path queued just before it, or the file would
  // come back.
  writer.remove(two);
  // Waits for the queued work. Without it the reads below would race with the writer's thread.
  writer.flush();
  const JournalReading read = decodeJournal(TempFolder::readBytes(one));
  ASSERT_TRUE(read.journal);
  EXPECT_TRUE(read.journal->text == u"last");
  EXPECT_FALSE(fs::exists(two));
  EXPECT_TRUE(writer.takeFailure().empty());

  // The parent folder does not exist, so the write fails. The caller hears of it through
  // takeFailure after the flush, not from write itself.
  writer.write(temp / "missing/1.journal", journalOf(u"x"));
  writer.flush();
  EXPECT_NE(writer.takeFailure(), u"");
  EXPECT_TRUE(writer.takeFailure().empty());  // told once
}
