// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "commands/startup.h"
#include "core/utf.h"
#include "files/file_commands.h"
#include "files/journal_folder.h"
#include "platform/qt_settings_store.h"
#include "support/other_user.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/test_app.h"
#include "ui/start/crash_journal.h"

namespace fs = std::filesystem;

namespace {
// Journal, lock and part-written names planted below are built on this one stem, such as
// "-1.journal" or ".lock" added to it.
constexpr char kGone[] = "4242-00000000deadbeef";  // a program that was killed

enum class Folder { Recovery, Copies, Settings };
// The first four stand in place of the folder itself. The last two leave a real folder there and
// trouble its owner or its contents, which is why arrange() treats them apart.
enum class Stands { LinkToFolderOfFiles, LinkToFile, LinkToNowhere, File, OtherUsersFolder, PlantedLinks };

struct Seen {
  std::string bytes;
  mode_t mode;
};

// What a file or link is now: a link is seen as its target's name, never followed.
Seen seen(const fs::path& p) {
  struct stat info {};
  // lstat, not stat, so a planted link is judged itself and a link to nowhere still counts as
  // present. A missing path gets mode 0, which no existing file has, so coming and going shows up
  // as a change.
  if (::lstat(p.c_str(), &info) != 0) return {"[missing]", 0};
  if (S_ISLNK(info.st_mode)) return {"-> " + fs::read_symlink(p).string(), info.st_mode};
  if (S_ISDIR(info.st_mode)) return {"[folder]", info.st_mode};
  return {TempFolder::readBytes(p), info.st_mode};
}

// A home with the user's own files, the program's state, settings and data folders, and a page with two
// names, which every save writes in place.
class Home {
 public:
  Home()
      : state_("XDG_STATE_HOME", (home / "state").string()),
        config_("XDG_CONFIG_HOME", (home / "config").string()),
        data_("XDG_DATA_HOME", (home / "data").string()) {
    fs::create_directories(home / "Documents");
    // Each file holds its own name, and letter.txt and diary.txt get different modes, so a write
    // or a chmod that went through a link shows in seen() and tells which file was hit.
    for (const char* name : {"letter.txt", "notes.txt", "diary.txt"}) {
      TempFolder::writeBytes(home / "Documents" / name, std::string("mine: ") + name);
    }
    ::chmod((home / "Documents/letter.txt").c_str(), 0644);
    ::chmod((home / "Documents/diary.txt").c_str(), 0600);
    fs::create_directories(home / "site");
    TempFolder::writeBytes(page(), "<P>old</P>");
    // The second name is what tells an in-place save from a replacing one: a rename over page.html
    // would leave other-name.html with the old text.
    fs::create_hard_link(page(), home / "site/other-name.html");
    // Only the parents are made here. The recovery, inplace and config/Pelodek folders must not
    // exist yet, because arrange() may have to put a link or a file at exactly that path.
    fs::create_directories(home / "state/Pelodek");
    fs::create_directories(home / "config");
  }

  fs::path page() const { return home / "site/page.html"; }
  fs::path folderOf(Folder f) const {
    switch (f) {
      case Folder::Recovery: return home / "state/Pelodek/recovery";
      case Folder::Copies: return home / "state/Pelodek/inplace";
      case Folder::Settings: return home / "config/Pelodek";
    }
    return {};
  }
  // Every file and link of the user's, and what stands at the program's own folder.
  std::map<fs::path, Seen> watched() const {
    std::map<fs::path, Seen> all;
    // The iterator does not descend into linked folders, and any file the program drops into
    // Documents adds an entry, so the map's size gives it away.
    for (const auto& item : fs::recursive_directory_iterator(home / "Documents")) all[item.path()] = seen(item.path());
    // Planted paths are looked up again rather than taken from the stored value. One that has
    // vanished stays in the map as "[missing]", so it is found by comparing bytes, not by the
    // size.
    for (const auto& [path, what] : planted) all[path] = seen(path);
    return all;
  }

  // Must stay declared above the environment members: members are built in declaration order and
  // their initialisers use this path. On the way out the environment is put back before the folder
  // goes.
  TempFolder home;
  std::vector<std::pair<fs::path, Seen>> planted;

 private:
  ScopedEnv state_, config_, data_;
};

// A journal of the killed program's, for the page.
void leaveJournalOfPage(const Home& h) {
  // Makes the folder if needed, so this can run before arrange() for another folder or after it
  // for planted links. The "-1" name stays clear of the "-2" and "-3" names that arrange() uses.
  fs::create_directories(h.folderOf(Folder::Recovery));
  Journal j;
  j.title = j.path = fromUtf8(h.page().string());
  j.text = u"<P>restored</P>";
  writeFileAtomically(h.folderOf(Folder::Recovery) / (std::string(kGone) + "-1.journal"), encodeJournal(j));
}

// Expects nothing at the folder's path yet, since making a link over an existing entry throws. It
// returns void because the ASSERT below requires that.
void arrange(Home& h, Folder f, Stands s, uid_t otherUser) {
  const fs::path folder = h.folderOf(f);
  // Records the state at the moment of the call, so it has to come after the thing has been made.
  const auto plant = [&](const fs::path& p) { h.planted.emplace_back(p, seen(p)); };
  switch (s) {
    // Anything the program wrote or cleaned up through this link would land among the user's own
    // files, which watched() lists.
    case Stands::LinkToFolderOfFiles: fs::create_directory_symlink(h.home / "Documents", folder); break;
    case Stands::LinkToFile: fs::create_symlink(h.home / "Documents/letter.txt", folder); break;
    case Stands::LinkToNowhere: fs::create_symlink(h.home / "nothing", folder); break;
    case Stands::File: TempFolder::writeBytes(folder, "not a folder"); break;
    case Stands::OtherUsersFolder:
      fs::create_directories(folder);
      TempFolder::writeBytes(folder / (std::string(kGone) + "-2.journal"), "theirs");
      TempFolder::writeBytes(folder / "Pelodek.conf", "[Browser]\nname=theirs\n");
      // Giving a folder away takes root, which is why the test skips this case for other users.
      // The files go in first, and they are what gets recorded afterwards.
      ASSERT_EQ(::chown(folder.c_str(), otherUser, otherUser), 0);
      ::chmod(folder.c_str(), 0755);
      plant(folder / (std::string(kGone) + "-2.journal"));
      plant(folder / "Pelodek.conf");
      break;
    case Stands::PlantedLinks: {
      fs::create_directories(folder);
      const fs::path docs = h.home / "Documents";
      if (f == Folder::Recovery) {
        // Each link leads to a different file of the user's, so a failure shows which name was
        // followed. The links themselves are not recorded: the program may remove them as long as
        // their targets stay as they were.
        fs::create_symlink(docs / "letter.txt", folder / (std::string(kGone) + ".lock"));
        fs::create_symlink(docs / "notes.txt", folder / (std::string(kGone) + "-2.journal"));
        fs::create_symlink(docs / "diary.txt", folder / ("." + std::string(kGone) + "-3.journal.Ab12Cd"));
      } else if (f == Folder::Copies) {
        fs::create_symlink(docs / "letter.txt", folder / "page.html.Ab12Cd.target");
        fs::create_symlink(docs / "notes.txt", folder / "page.html.Ab12Cd");
        fs::create_symlink(docs / "diary.txt", folder / ".part-Ab12Cd");
      } else {
        fs::create_symlink(docs / "letter.txt", folder / ".Pelodek.conf.Ab12Cd");
      }
      break;
    }
  }
  // For the first four cases the entry at the folder's own path is what must survive, so that is
  // recorded once the switch has made it.
  if (s != Stands::OtherUsersFolder && s != Stands::PlantedLinks) plant(folder);
}

// What the program says when it refuses the folder.
std::u16string reasonFor(Stands s) {
  switch (s) {
    case Stands::LinkToFolderOfFiles:
    case Stands::LinkToFile:
    // All three kinds of link share one text, "is a symbolic link". The others say "is a file, not
    // a folder" and "is another user's folder". Planted links have no text, as the folder itself
    // is usable.
    case Stands::LinkToNowhere: return u"ｼﾝﾎﾞﾘｯｸ ﾘﾝｸです。";
    case Stands::File: return u"ﾌｫﾙﾀﾞではなくﾌｧｲﾙです。";
    case Stands::OtherUsersFolder: return u"他のユーザーのﾌｫﾙﾀﾞです。";
    case Stands::PlantedLinks: return {};
  }
  return {};
}

struct ProgramRun {
  std::vector<std::u16string> messages;
  size_t offered = 0;  // documents offered for restoring
};

// The program as it runs: a real settings store and crash journal over the home's folders, started, the
// journal restored with Yes to every question, the page saved, the program closed.
ProgramRun runProgram(Home& h) {
  TestApp t;
  // The default paths follow the XDG variables, so a Home must be alive while this runs or the
  // real user's settings would be used.
  QtSettingsStore store(QtSettingsStore::defaultSettingsFile(), QtSettingsStore::defaultKeyFile(), nullptr);
  App app(Services{t.ui, store, t.clipboard, t.printer, t.launcher, t.ftp});
  t.ui.recoveryChoices = [](const std::vector<RecoveryOffer>& offers) {
    return std::vector<RecoveryChoice>(offers.size(), RecoveryChoice::Restore);
  };
  {
    // The inner block ends the journal before the app it was started with, and before the messages
    // are collected.
    const std::unique_ptr<CrashJournal> journal = CrashJournal::start(app);
    frmMDI_Load(app, {});
    // With the recovery folder refused nothing is restored, so the page is opened by hand. Either
    // way there is a document to save, and saving is tested in each case.
    if (t.ui.loadedPads.empty()) opnFil(app, fromUtf8(h.page().string()));
    if (!t.ui.loadedPads.empty()) {
      FakePad& pad = *t.ui.loadedPads.front();
      t.ui.active = &pad;
      pad.pad.setText(u"<P>saved</P>");
      prcFil(app, FileCommand::Save);
    }
    if (frmMDI_QueryUnload(app)) frmMDI_Unload(app);
  }
  return {t.ui.messageTexts(), t.ui.recoveryOffers.empty() ? 0 : t.ui.recoveryOffers.front().size()};
}

bool saysOnce(const std::vector<std::u16string>& messages, const std::u16string& line) {
  // Counts messages that contain the line, not ones equal to it, as the text may stand inside a
  // longer message. A second message with the same line fails too.
  return std::count_if(messages.begin(), messages.end(),
                       [&](const std::u16string& m) { return m.find(line) != std::u16string::npos; }) == 1;
}
}  // namespace

TEST(OwnFolders, WhatStandsWhereTheProgramKeepsItsFilesIsRefusedNamedAndLeftAsItWasAndSoAreTheUsersFiles) {
  const std::vector<uid_t> others = unusedIds(1);
  ASSERT_EQ(others.size(), 1u);
  for (const Folder f : {Folder::Recovery, Folder::Copies, Folder::Settings}) {
    for (const Stands s : {Stands::LinkToFolderOfFiles, Stands::LinkToFile, Stands::LinkToNowhere, Stands::File,
                           Stands::OtherUsersFolder, Stands::PlantedLinks}) {
      // Without root this leaves 15 of the 18 combinations.
      if (s == Stands::OtherUsersFolder && !canActAsOtherUsers()) continue;  // only root makes another's folder
      SCOPED_TRACE(testing::Message() << "folder " << static_cast<int>(f) << ", case " << static_cast<int>(s));
      Home h;
      // The journal needs a real recovery folder. When that folder is the one under test, it can
      // be left only for planted links, and then after arrange() has made the folder. So Recovery
      // with a file in its place offers 0 documents, while Copies with a file offers 1.
      if (f != Folder::Recovery) leaveJournalOfPage(h);
      arrange(h, f, s, others[0]);
      if (f == Folder::Recovery && s == Stands::PlantedLinks) leaveJournalOfPage(h);
      // Taken after all arranging and before the run, so any difference is the program's doing.
      const std::map<fs::path, Seen> before = h.watched();

      const ProgramRun run = runProgram(h);
      const std::vector<std::u16string>& messages = run.messages;
      // The killed program's journal is offered wherever its folder is usable, a planted lock link
      // notwithstanding.
      EXPECT_EQ(run.offered, f != Folder::Recovery || s == Stands::PlantedLinks ? 1u : 0u);

      EXPECT_EQ(h.watched().size(), before.size()) << "files came or went among the user's";
      for (const auto& [path, was] : before) {
        const Seen now = seen(path);
        EXPECT_EQ(now.bytes, was.bytes) << path;
        EXPECT_EQ(now.mode, was.mode) << path;
      }
      if (s != Stands::PlantedLinks) {
        // The expected line is the folder's path, a full-width colon and the reason, so the
        // message must name the folder as well as the fault.
        EXPECT_TRUE(saysOnce(messages, fromUtf8(h.folderOf(f).string()) + u"：" + reasonFor(s)))
            << toUtf8(messages.empty() ? u"" : messages.front());
      }
      // The page was saved all the same, with both its names, and no copy of it stays anywhere.
      EXPECT_EQ(TempFolder::readBytes(h.page()), "<P>saved</P>");
      EXPECT_EQ(TempFolder::readBytes(h.home / "site/other-name.html"), "<P>saved</P>");
      // Just page.html and other-name.html; a copy left beside them would make three.
      EXPECT_EQ(std::distance(fs::directory_iterator(h.home / "site"), fs::directory_iterator()), 2);
    }
  }
}
