// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "core/code_page.h"
#include "files/file_commands.h"
#include "files/inplace_copy.h"
#include "support/other_user.h"
#include "support/real_component.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace {
namespace fs = std::filesystem;

// Runs the real save command on files of several users, then checks the bytes, owner, group, mode
// and inode that result. For each case an arrange function builds a folder as root, save() runs
// the command in a child process as the saver or as root, and run() compares messages and folder
// contents with what the case expects. The helpers share one temporary root, the user and group
// ids and the list of mounts. The last test starts its child processes itself, to see where the
// copy for a write in place goes.
constexpr char16_t kNewText[] = u"<P>新しい本文</P>\r\n";
constexpr char kOld[] = "old text";
constexpr char16_t kAccessError[] = u"パス/ファイル アクセス エラーです。(in savFil)";

// How the saved file came to hold its bytes.
enum class Route { Replaced, InPlace, Created, Untouched };

// Expected state of one file after the save. The name is relative to the case's folder and may
// lead through a subfolder, as in sub/made.html.
struct FileAfter {
  std::string name;
  std::string bytes;
  uid_t uid;
  gid_t gid;
  mode_t mode;
  Route route;
};

struct Case {
  const char* what;
  std::function<std::string(const std::string& dir)> arrange;  // makes the files; gives the title to save
  bool bySaver;                                                // else by root
  std::u16string message;                                      // empty when the save succeeds
  std::vector<FileAfter> files;
  std::vector<std::string> links;  // names that must still be symbolic links
  std::u16string text = kNewText;  // what the document holds when saved
};

// Real folders of several users. Each case has a folder of its own; afterwards it holds exactly the
// files and links the case names, so a temporary file or copy left behind fails the case.
class RealFolders : public ::testing::Test {
 protected:
  TempFolder root;
  uid_t owner = 0, saver = 0;
  gid_t ownerGroup = 0, saverGroup = 0, sharedGroup = 0;
  std::vector<std::string> mounts;

  void SetUp() override {
    // GTEST_SKIP returns from SetUp and googletest then leaves out the test body, so the ids below
    // are set wherever a body runs.
    if (!canActAsOtherUsers()) GTEST_SKIP() << "needs root to make other users' files and to act as one";
    const std::vector<uid_t> ids = unusedIds(3);
    ASSERT_EQ(ids.size(), 3u);
    // The first two ids serve as both user and group number. The third is a group only, which
    // save() gives the saver as an extra membership.
    owner = ownerGroup = ids[0];
    saver = saverGroup = ids[1];
    sharedGroup = ids[2];
    ::chmod(root.path().c_str(), 0755);
  }
  ~RealFolders() override {
    // This runs before the member root is destroyed, so the disks are detached before their
    // folders go. MNT_DETACH takes a mount out of the tree even while something still uses it.
    for (const std::string& m : mounts) ::umount2(m.c_str(), MNT_DETACH);
  }

  std::string path(const std::string& name) const { return (root / name).string(); }
  // The mode is set by chmod after the creation, so the umask of the test process has no say in
  // it. A failing ASSERT leaves only this helper; the arrange function that called it carries on.
  void folder(const std::string& name, mode_t mode, uid_t uid, gid_t gid) {
    fs::create_directories(root / name);
    ASSERT_EQ(::chown(path(name).c_str(), uid, gid), 0);
    ASSERT_EQ(::chmod(path(name).c_str(), mode), 0);
  }
  // chown comes before chmod because a change of owner can clear a file's set-user-ID and
  // set-group-ID bits.
  void file(const std::string& name, const std::string& bytes, mode_t mode, uid_t uid, gid_t gid) {
    TempFolder::writeBytes(root / name, bytes);
    ASSERT_EQ(::chown(path(name).c_str(), uid, gid), 0);
    ASSERT_EQ(::chmod(path(name).c_str(), mode), 0);
  }
  // The target is stored as given, so a relative one is resolved from the link's own folder and
  // need not exist.
  void link(const std::string& name, const std::string& to) { fs::create_symlink(to, root / name); }
  // When the mount is refused, returns false with the system's reason in why. Only a mount that
  // succeeded is listed for the destructor.
  bool mountSmallDisk(const std::string& name, std::string& why) {
    fs::create_directories(root / name);
    if (::mount("tmpfs", path(name).c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
      why = std::strerror(errno);
      return false;
    }
    mounts.push_back(path(name));
    return true;
  }
  // Fills the disk that holds folder to the last byte.
  void fill(const std::string& folderName) {
    const std::string filler = path(folderName + "/filler");
    FILE* f = std::fopen(filler.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(512, 'f');
    // The flush pushes each 512-byte block out of the stdio buffer, so a full disk shows in this
    // condition at once and ends the loop.
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
  }

  // Saves a document titled title holding kNewText as the user would: the save command of a program
  // of its own, run by the saver or by root. Gives the messages and whether the document still counts
  // as changed.
  std::string save(bool bySaver, const std::string& title, const std::u16string& text) {
    // The state folder lies outside the case folders and is made once per user, then kept for
    // later cases. Its owner is the user who saves, so mode 0700 still lets the child write there.
    const std::string state = path(bySaver ? "state-saver" : "state-root");
    if (!fs::exists(state))
      folder(bySaver ? "state-saver" : "state-root", 0700, bySaver ? saver : 0, bySaver ? saverGroup : 0);
    const UserIds saverIds{saver, saverGroup, {saverGroup, sharedGroup}};
    // Ids, environment and umask change in the child alone, so the test process stays root for the
    // next arrange and for the checks.
    return runInChild(bySaver ? &saverIds : nullptr, [&] {
      ::setenv("XDG_STATE_HOME", state.c_str(), 1);
      ::umask(022);
      TestApp t;
      FakePad& pad = t.openPad(u"old");
      t.setFile(pad, fromUtf8(title));
      pad.pad.setText(text);
      prcFil(t.app, FileCommand::Save);
      std::string result;
      for (const std::u16string& m : t.ui.messageTexts()) result += toUtf8(m);
      return result + (t.app.documents.isChanged(pad) ? "|changed" : "|saved");
    });
  }

  static std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    // With the error_code a folder that cannot be opened gives an empty set instead of an
    // exception. Symbolic links to folders are listed but not entered.
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      names.insert(it->path().lexically_relative(dir).string());
    }
    return names;
  }

  // Runs the cases in folders under base.
  void run(const std::vector<Case>& cases, const std::string& base = "") {
    int index = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const std::string dir = base + "case" + std::to_string(index++);
      const std::string title = c.arrange(dir);
      // Inode numbers from before the save. A file that does not exist yet gets no entry, which is
      // how a created file is told from a replaced one.
      std::map<std::string, ino_t> inodes;
      for (const FileAfter& f : c.files) {
        struct stat info {};
        if (::stat(path(dir + "/" + f.name).c_str(), &info) == 0) inodes[f.name] = info.st_ino;
      }

      const std::string outcome = save(c.bySaver, title, c.text);
      // A failed save must show its message and leave the document changed; a successful one must
      // show nothing at all.
      EXPECT_EQ(outcome, toUtf8(c.message) + (c.message.empty() ? "|saved" : "|changed"));

      std::set<std::string> expected;
      for (const FileAfter& f : c.files) {
        SCOPED_TRACE(f.name);
        const std::string name = dir + "/" + f.name;
        // entries() lists folders too, so parents are expected as well: sub/made.html adds sub,
        // while page.html adds nothing.
        for (fs::path p = f.name; p.has_parent_path(); p = p.parent_path()) expected.insert(p.parent_path().string());
        expected.insert(f.name);
        EXPECT_EQ(TempFolder::readBytes(root / name), f.bytes);
        struct stat info {};
        ASSERT_EQ(::stat(path(name).c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, f.uid);
        EXPECT_EQ(info.st_gid, f.gid);
        EXPECT_EQ(info.st_mode & 07777, f.mode);
        // A replacement written while the old file still exists gets another inode number, since
        // two live files on one file system cannot share one.
        const bool sameFile = inodes.count(f.name) && inodes[f.name] == info.st_ino;
        switch (f.route) {
          case Route::Replaced: EXPECT_FALSE(sameFile) << "not replaced as a whole"; break;
          // These two routes pass the same inode test; the bytes the case expects set them apart,
          // new for one and old for the other.
          case Route::InPlace:
          case Route::Untouched: EXPECT_TRUE(sameFile) << "not the same file"; break;
          case Route::Created: EXPECT_FALSE(inodes.count(f.name)); break;
        }
      }
      for (const std::string& l : c.links) {
        expected.insert(l);
        EXPECT_TRUE(fs::is_symlink(root / dir / l)) << l;
      }
      // Looks only for names too many, as a missing file or link has already failed above. The
      // filler comes from fill() and is passed over.
      for (const std::string& name : entries(root / dir)) {
        if (name != "filler") {
          EXPECT_TRUE(expected.count(name)) << "left behind: " << name;
        }
      }
      // The copies made for writes in place are gone once the write is done or undone.
      for (const char* state : {"state-saver", "state-root"}) {
        const fs::path copies = root / state / "Pelodek/inplace";
        if (fs::exists(copies)) {
          EXPECT_TRUE(fs::is_empty(copies)) << *fs::directory_iterator(copies);
        }
      }
    }
  }

  std::string newBytes() const { return encodeCp932(kNewText); }
};

TEST_F(RealFolders, SaveKeepsOwnersAndLinksAndOnFailureTheOldFile) {
  const std::string fresh = newBytes();
  run({
      {"a page of another owner, saved by root, keeps its owner and group",
       [&](const std::string& d) {
         // Root may give a new file to another user, so this save can replace the page whole and
         // still end with the old owner and group.
         folder(d, 0755, 0, 0);
         file(d + "/page.html", kOld, 0640, owner, ownerGroup);
         return path(d + "/page.html");
       },
       false,
       u"",
       {{"page.html", fresh, owner, ownerGroup, 0640, Route::Replaced}},
       {}},
      {"another member's page in a group-shared folder keeps its owner and group",
       [&](const std::string& d) {
         // The saver may write here through the group but cannot give a file to another user. A
         // replacement would belong to the saver, so keeping the owner means writing into the
         // existing file.
         folder(d, 02775, owner, sharedGroup);
         file(d + "/page.html", kOld, 0664, owner, sharedGroup);
         return path(d + "/page.html");
       },
       true,
       u"",
       {{"page.html", fresh, owner, sharedGroup, 0664, Route::InPlace}},
       {}},
      {"the saver's own page keeps the group the saver is a member of",
       [&](const std::string& d) {
         // Without the set-group-ID bit on the folder a new file normally starts in the saver's
         // own group. As a member of sharedGroup the saver may move its own file into that group.
         folder(d, 0775, owner, sharedGroup);
         file(d + "/page.html", kOld, 0664, saver, sharedGroup);
         return path(d + "/page.html");
       },
       true,
       u"",
       {{"page.html", fresh, saver, sharedGroup, 0664, Route::Replaced}},
       {}},
      {"both names of a hard-linked file see the new text",
       [&](const std::string& d) {
         folder(d, 0755, saver, saverGroup);
         file(d + "/page.html", kOld, 0644, saver, saverGroup);
         // Renaming a new file over page.html would leave other.html on the old inode with the old
         // text, so both names must keep their inode.
         fs::create_hard_link(root / d / "page.html", root / d / "other.html");
         return path(d + "/page.html");
       },
       true,
       u"",
       {{"page.html", fresh, saver, saverGroup, 0644, Route::InPlace},
        {"other.html", fresh, saver, saverGroup, 0644, Route::InPlace}},
       {}},
      {"a symbolic link stays and the file it names gets the text",
       [&](const std::string& d) {
         folder(d, 0755, saver, saverGroup);
         file(d + "/real.html", kOld, 0644, saver, saverGroup);
         // Renaming over the link would turn it into a plain file, so the replacement has to
         // happen at real.html.
         link(d + "/link.html", "real.html");
         return path(d + "/link.html");
       },
       true,
       u"",
       {{"real.html", fresh, saver, saverGroup, 0644, Route::Replaced}},
       {"link.html"}},
      {"a dangling symbolic link gets the file it names",
       [&](const std::string& d) {
         folder(d, 0755, saver, saverGroup);
         folder(d + "/sub", 0755, saver, saverGroup);
         // Only made.html is missing, not its folder. A file created with 0666 under the child's
         // umask of 022 comes out as the expected 0644.
         link(d + "/link.html", "sub/made.html");
         return path(d + "/link.html");
       },
       true,
       u"",
       {{"sub/made.html", fresh, saver, saverGroup, 0644, Route::Created}},
       {"link.html"}},
      {"a writable file in a read-only folder is written in place",
       [&](const std::string& d) {
         folder(d, 0755, saver, saverGroup);
         // A replacement needs a new entry in the folder, which mode 0555 denies even to its
         // owner, while the file itself stays writable.
         file(d + "/page.html", kOld, 0644, saver, saverGroup);
         ::chmod(path(d).c_str(), 0555);
         return path(d + "/page.html");
       },
       true,
       u"",
       {{"page.html", fresh, saver, saverGroup, 0644, Route::InPlace}},
       {}},
      {"a read-only file is left alone",
       [&](const std::string& d) {
         folder(d, 0755, saver, saverGroup);
         // Replacing a file takes write permission on the folder alone, so the system would allow
         // it here; the save has to honour the file's own 0444.
         file(d + "/page.html", kOld, 0444, saver, saverGroup);
         return path(d + "/page.html");
       },
       true,
       kAccessError,
       {{"page.html", kOld, saver, saverGroup, 0444, Route::Untouched}},
       {}},
      {"a read-only file in a read-only folder is left alone",
       [&](const std::string& d) {
         folder(d, 0755, saver, saverGroup);
         file(d + "/page.html", kOld, 0444, saver, saverGroup);
         ::chmod(path(d).c_str(), 0555);
         return path(d + "/page.html");
       },
       true,
       kAccessError,
       {{"page.html", kOld, saver, saverGroup, 0444, Route::Untouched}},
       {}},
      {"a new file cannot go into a read-only folder",
       [&](const std::string& d) {
         folder(d, 0555, saver, saverGroup);
         return path(d + "/new.html");
       },
       true,
       kAccessError,
       {},
       {}},
      {"a folder that does not exist",
       [&](const std::string& d) {
         folder(d, 0755, saver, saverGroup);
         // Nothing is expected in the case's folder, so a save that created none would fail as
         // having left something behind.
         return path(d + "/none/page.html");
       },
       true,
       u"パスが見つかりません。(in savFil)",
       {},
       {}},
      {"links that lead to each other",
       [&](const std::string& d) {
         folder(d, 0755, saver, saverGroup);
         // Following a.html leads to b.html and back to a.html, so the save has to end with an
         // error instead of going round.
         link(d + "/a.html", "b.html");
         link(d + "/b.html", "a.html");
         return path(d + "/a.html");
       },
       true,
       u"ファイル名が正しくありません。(in savFil)",
       {},
       {"a.html", "b.html"}},
  });
}

TEST_F(RealFolders, AFullDiskLeavesTheOldFile) {
  std::string why;
  // Finds out before the cases run whether mounts work here, since an arrange function has to
  // return a title and cannot skip the test.
  if (!mountSmallDisk("probe", why)) SKIP_WITHOUT_COMPONENT("cannot mount a small tmpfs here: " << why);
  // Larger than the block the old text takes, so it cannot fit in place either.
  const std::u16string big(20000, u'x');
  const std::u16string full = u"ディスクがいっぱいです。(in savFil)";
  run({{"a page on a full disk",
        [&](const std::string& d) {
          // The new disk covers the folder, so the mount comes before folder(), whose owner and
          // mode then apply to the root of that disk.
          mountSmallDisk(d, why);
          folder(d, 0755, saver, saverGroup);
          file(d + "/page.html", kOld, 0644, saver, saverGroup);
          // Filling comes last, once the old page has its space. The state folder lies outside
          // this disk.
          fill(d);
          return path(d + "/page.html");
        },
        true,
        full,
        {{"page.html", kOld, saver, saverGroup, 0644, Route::Untouched}},
        {},
        big},
       {"a page with two names on a full disk",
        [&](const std::string& d) {
          mountSmallDisk(d, why);
          folder(d, 0755, saver, saverGroup);
          file(d + "/page.html", kOld, 0644, saver, saverGroup);
          // Two names call for a write in place, as in the hard-link case above, so the old bytes
          // have to survive in the same inode.
          fs::create_hard_link(root / d / "page.html", root / d / "other.html");
          fill(d);
          return path(d + "/page.html");
        },
        true,
        full,
        {{"page.html", kOld, saver, saverGroup, 0644, Route::Untouched},
         {"other.html", kOld, saver, saverGroup, 0644, Route::Untouched}},
        {},
        big}});
}
}  // namespace

namespace {
// Gives the permission bits in decimal, so 0600 reads as 384. lstat looks at the entry itself, and
// a failure of it reads as gone.
std::string modeText(const fs::path& p) {
  struct stat info {};
  if (::lstat(p.c_str(), &info) != 0) return "gone";
  return std::to_string(info.st_mode & 07777);
}
}  // namespace

// With the state folder unwritable, the copy of a write in place goes beside the page where its folder
// takes it, else into a private temporary folder; with no place at all the user is asked first.
TEST_F(RealFolders, WithTheStateFolderUnwritableTheCopyIsKeptBesideThePageOrInAPrivateTemporaryFolder) {
  folder("state", 0500, saver, saverGroup);  // no Pelodek folder can be made in it
  folder("open", 0755, saver, saverGroup);
  folder("closed", 0755, saver, saverGroup);
  folder("tmp", 0755, saver, saverGroup);
  folder("no-tmp", 0555, saver, saverGroup);
  for (const char* page : {"open/page.html", "closed/page.html"}) file(page, kOld, 0644, saver, saverGroup);
  ::chmod(path("closed").c_str(), 0555);
  const UserIds ids{saver, saverGroup, {saverGroup}};
  const auto asSaver = [&](const char* tmp, const std::function<std::string()>& act) {
    return runInChild(&ids, [&] {
      ::setenv("XDG_STATE_HOME", path("state").c_str(), 1);
      ::setenv("TMPDIR", path(tmp).c_str(), 1);
      return act();
    });
  };
  // Where each copy went, what it held and its mode, and what is left once it is discarded.
  const auto copyOf = [&](const char* page) {
    // page is captured by value because copyOf has returned by the time the child runs this
    // lambda.
    return [&, page] {
      InPlaceCopy copy(path(page), "new bytes");
      // The path is kept so that the modes of the copy and its folder can be read again after
      // discard().
      const fs::path at = copy.path();
      std::string seen = at.parent_path().string() + "|" + at.filename().string() + "|" + TempFolder::readBytes(at) +
                         "|" + modeText(at) + "|" + modeText(at.parent_path()) + "|" +
                         (copy.offeredAtNextStart() ? "offered" : "not offered");
      copy.discard();
      return seen + "|" + modeText(at) + "|" + modeText(at.parent_path());
    };
  };
  const std::string beside = asSaver("tmp", copyOf("open/page.html"));
  EXPECT_TRUE(beside.starts_with(path("open") + "|.page.html.pelodek-copy-")) << beside;
  EXPECT_TRUE(beside.ends_with("|new bytes|384|493|not offered|gone|493")) << beside;  // 0600, 0755
  const std::string temporary = asSaver("tmp", copyOf("closed/page.html"));
  EXPECT_TRUE(temporary.starts_with(path("tmp") + "/pelodek-copy-")) << temporary;
  // The second gone is the private folder, which is removed with the copy; beside the page the
  // folder stays and only the copy goes.
  EXPECT_TRUE(temporary.ends_with("|new bytes|384|448|not offered|gone|gone")) << temporary;  // 0600, 0700
  EXPECT_TRUE(fs::is_empty(root / "tmp"));

  // Through the save command: with a place it saves without asking; with none it asks, No keeps the file.
  const auto saveAnswering = [&](const std::deque<MsgResult>& answers) {
    // An empty list of answers suits a save that should ask nothing. Each message is followed by a
    // bar, so a bare "saved" means none was shown.
    return [&, answers] {
      TestApp t;
      t.ui.answers = answers;
      FakePad& pad = t.openPad(u"old");
      t.setFile(pad, fromUtf8(path("closed/page.html")));
      pad.pad.setText(kNewText);
      prcFil(t.app, FileCommand::Save);
      std::string result;
      for (const std::u16string& m : t.ui.messageTexts()) result += toUtf8(m) + "|";
      return result + (t.app.documents.isChanged(pad) ? "changed" : "saved");
    };
  };
  const std::string asked =
      toUtf8(fromUtf8(path("closed/page.html")) +
             u" は上書きで保存します。その前に保存する内容の写しを置ける場所がありません"
             u"（状態ﾌｫﾙﾀﾞ、ﾍﾟｰｼﾞのﾌｫﾙﾀﾞ、一時ﾌｫﾙﾀﾞのどれにも書き込めません）。\r\n"
             u"写しなしで保存しますか？ 保存の途中で異常終了すると、このﾌｧｲﾙの内容は失われます。|");
  // The No answer comes first, while the page still holds the old text, so the next check can tell
  // that nothing was written.
  EXPECT_EQ(asSaver("no-tmp", saveAnswering({MsgResult::No})), asked + "changed");
  EXPECT_EQ(TempFolder::readBytes(root / "closed/page.html"), kOld);
  // The page in the closed folder is written in place by the saver, its owner; the copy stayed in tmp.
  EXPECT_EQ(asSaver("tmp", saveAnswering({})), "saved");
  EXPECT_EQ(TempFolder::readBytes(root / "closed/page.html"), newBytes());
  EXPECT_TRUE(fs::is_empty(root / "tmp"));
  EXPECT_EQ(asSaver("no-tmp", saveAnswering({MsgResult::Yes})), asked + "saved");
  // After all the saves the page is alone in its folder and the state folder is still empty, so no
  // copy or temporary file stayed in either.
  EXPECT_EQ(entries(root / "closed"), std::set<std::string>{"page.html"});
  EXPECT_EQ(entries(root / "state"), std::set<std::string>{});
}
