// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <thread>

#include "commands/pad_events.h"
#include "commands/startup.h"
#include "core/code_page.h"
#include "files/file_commands.h"
#include "files/inplace_copy.h"
#include "files/journal_keeper.h"
#include "files/save_question.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// A program with its crash journal in folder, and the copies of writes in place in a state folder beside it.
struct JournalledProgram {
  // The keeper's request for a timer is only recorded in arms. No timer runs, so a test has to
  // wait and call writeDue itself. By default a change is due after 20 ms of quiet, and after 300
  // ms at the latest.
  explicit JournalledProgram(const fs::path& folder, JournalTiming timing = {20ms, 300ms})
      : stateHome("XDG_STATE_HOME", (folder.parent_path() / "state").string()),
        journals(folder),
        keeper(t.app, journals, timing, [this](std::chrono::milliseconds d) { arms.push_back(d); }) {
    // The app holds a bare pointer to the keeper, which is why the destructor has to replace it.
    t.app.journal = &keeper;
  }
  // The keeper is destroyed before the app, so the app must not point to it any longer. No
  // document is closed here, so the journals stay on disk, as after a program that was killed.
  ~JournalledProgram() { t.app.journal = &DocumentJournal::none(); }

  // A document as the user leaves it: titled, typed into.
  FakePad& typedPad(const std::u16string& title, const std::u16string& typed) {
    FakePad& pad = t.openPad(u"<HTML>\r\n</HTML>\r\n");
    if (!title.empty()) t.setFile(pad, title);
    // 8 is the place just after "<HTML>\r\n": six characters and two for the line end.
    pad.pad.setSelStart(8);
    pad.pad.setSelText(typed);
    // The save command works on the active window, so the pad typed last is the one it would save.
    t.ui.active = &pad;
    return pad;
  }
  // Flushes first, so that writes and removals still queued have reached the disk. The result is
  // empty when there is no file and also when the file does not decode.
  std::optional<Journal> journalOf(const PadWindow& pad) {
    keeper.flush();
    const fs::path file = journals.journalFile(t.app.documents.numberOf(pad));
    if (!fs::exists(file)) return std::nullopt;
    return decodeJournal(TempFolder::readBytes(file)).journal;
  }

  // Members are built in this order and destroyed in reverse. The state folder is set before the
  // app starts and restored after everything else has gone.
  ScopedEnv stateHome;
  TestApp t;
  JournalFolder journals;
  // The delays the keeper asked for, oldest first. Declared before the keeper, whose callback
  // appends to it.
  std::vector<std::chrono::milliseconds> arms;
  // Last, so that it is destroyed while the app, the folder and arms still exist.
  JournalKeeper keeper;
};

// Counts every entry, the lock file of a living program included.
size_t filesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The bytes with their last four, the checksum, made again: as the version that wrote them would have.
std::string withChecksum(const std::string& bytes) {
  std::string body = bytes.substr(0, bytes.size() - 4);
  // CRC-32 worked out bit by bit, with the reflected polynomial 0xEDB88320, all ones at the start
  // and an inversion at the end.
  uint32_t c = 0xFFFFFFFFu;
  for (const char byte : body) {
    c ^= static_cast<unsigned char>(byte);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  c ^= 0xFFFFFFFFu;
  // Lowest byte first: 0x12345678 is appended as 78 56 34 12.
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>(c >> (8 * i)));
  return body;
}

// The length is spelled out because a NUL would end the literal early: 3 + 1 + 1 + 4 = 9 units.
const std::u16string kRawAndNul(u"<P>\xDC81\0</P>", 9);  // an undecodable byte as the decoder keeps it, a NUL
}  // namespace

TEST(JournalKeeper, AChangedDocumentIsJournalledAfterTheQuietSpellAnUntouchedOneNever) {
  TempFolder temp;
  JournalledProgram p(temp / "recovery", {30ms, 300ms});
  // Takes document number 1 and is never typed into, so no journal may appear for it.
  FakePad& untouched = p.t.openPad(u"as opened");
  const std::u16string page = temp.title("page.html");
  FakePad& typed = p.typedPad(page, kRawAndNul);
  ASSERT_FALSE(p.arms.empty());
  // Typing arms the timer with the whole quiet spell.
  EXPECT_EQ(p.arms.back(), 30ms);

  // Set after the typing, yet expected in the journal below: the format is taken when the journal
  // is written, not when the change is noted.
  p.t.app.documents.recordOf(typed)->format = {Encoding::EucJp, false, LineEnd::Lf};
  p.keeper.writeDue();  // early: nothing yet, the timer is armed for the rest
  EXPECT_FALSE(p.journalOf(typed));
  EXPECT_LE(p.arms.back(), 30ms);
  // Longer than the 30 ms quiet spell, so the change is now due.
  std::this_thread::sleep_for(40ms);
  p.keeper.writeDue();

  const std::optional<Journal> j = p.journalOf(typed);
  ASSERT_TRUE(j);
  EXPECT_TRUE(j->text == u"<HTML>\r\n" + kRawAndNul + u"</HTML>\r\n");
  EXPECT_TRUE(j->title == page);
  EXPECT_TRUE(j->path == page);
  // The caret stands behind the typed text: 8 units of template before it and 9 typed, so 17.
  EXPECT_EQ(j->caret, 8 + 9);
  EXPECT_EQ(j->format, (FileFormat{Encoding::EucJp, false, LineEnd::Lf}));
  // Passes only for a time counted in milliseconds; the same moment in seconds would be a thousand
  // times smaller.
  EXPECT_GT(j->savedAtMs, 1'700'000'000'000);
  EXPECT_FALSE(p.journalOf(untouched));

  FakePad& untitled = p.typedPad(u"", u"x");
  // Writes what has changed at once, without waiting for the quiet spell. Hence there is no sleep
  // before the check.
  p.keeper.writeChanged();
  ASSERT_TRUE(p.journalOf(untitled));
  // The third document opened in this program, so it carries number 3 although the other two are
  // not untitled by number.
  EXPECT_TRUE(p.journalOf(untitled)->title == u"無題_3");
  EXPECT_TRUE(p.journalOf(untitled)->path.empty());
}

TEST(JournalKeeper, TheJournalGoesOnSaveOnNoAndOnANormalExitButStaysWhenTheSaveFails) {
  TempFolder temp;
  const fs::path folder = temp / "recovery";
  {
    JournalledProgram p(folder);
    FakePad& saved = p.typedPad(temp.title("saved.html"), u"a");
    // The folder "missing" does not exist, so saving this document fails later on.
    FakePad& failing = p.typedPad(temp.title("missing/folder.html"), u"b");
    FakePad& refused = p.typedPad(u"", u"c");
    FakePad& atExit = p.typedPad(u"", u"d");
    p.keeper.writeChanged();
    for (FakePad* pad : {&saved, &failing, &refused, &atExit}) EXPECT_TRUE(p.journalOf(*pad));

    p.t.ui.active = &saved;
    savFil(p.t.app);
    EXPECT_FALSE(p.journalOf(saved));
    p.t.ui.active = &failing;
    savFil(p.t.app);
    // After a failed save the journal is the only copy of the text on disk, so it must stay.
    EXPECT_TRUE(p.journalOf(failing));

    // Answers the question whether to save. No gives the text up, and the journal goes with it.
    p.t.ui.answers = {MsgResult::No};
    ASSERT_TRUE(frmPad_QueryUnload(p.t.app, refused));
    frmPad_Unload(p.t.app, refused);
    EXPECT_FALSE(p.journalOf(refused));

    // The main window's close: every document is asked, then every window goes.
    p.t.ui.answers = {MsgResult::No, MsgResult::No};
    // Two answers are enough: of the four documents one is saved and one closed, which leaves the
    // failing one and the one still open at exit.
    ASSERT_TRUE(frmMDI_QueryUnload(p.t.app));
    for (FakePad* pad : {&failing, &atExit}) frmPad_Unload(p.t.app, *pad);
    frmMDI_Unload(p.t.app);
  }
  EXPECT_EQ(filesIn(folder), 0u);  // the lock went with the program
}

TEST(JournalKeeper, AtStartTheJournalsOfAGoneProgramAreRestoredAsChangedDocumentsBeforeTheCommandLineFile) {
  TempFolder temp;
  const fs::path folder = temp / "recovery";
  const fs::path pageFile = temp / "page.html";
  TempFolder::writeBytes(pageFile, "<HTML>\r\n</HTML>\r\n");
  const fs::path argFile = temp / "arg.html";
  TempFolder::writeBytes(argFile, "arg");
  const std::u16string pageText = u"<HTML>\r\n" + kRawAndNul + u"</HTML>\r\n";
  const FileFormat kUtf8WithMark{Encoding::Utf8, true, LineEnd::CrLf};
  {
    JournalledProgram gone(folder);
    gone.typedPad(temp.title("page.html"), kRawAndNul);
    // Takes number 2, so the next untitled document is number 3. Nothing is typed into it, so it
    // leaves no journal and is not among the offers.
    gone.t.openPad();
    FakePad& untitled = gone.typedPad(u"", u"未保存");  // 無題_3
    gone.t.app.documents.recordOf(untitled)->format = kUtf8WithMark;
    gone.keeper.writeChanged();
    // The journals must be on disk before this program ends, as the next one finds only what is
    // there.
    gone.keeper.flush();
  }  // ends without closing its documents, as a killed program

  JournalledProgram p(folder);
  // A value the check below cannot accept, so the test also fails if the question is never asked.
  size_t padsWhenAsked = 99;
  p.t.ui.recoveryChoices = [&](const std::vector<RecoveryOffer>& offers) {
    // Records how many windows were open at the moment of asking. The expected 0 shows that the
    // question comes before any document is loaded.
    padsWhenAsked = p.t.ui.loadedPads.size();
    return std::vector<RecoveryChoice>(offers.size(), RecoveryChoice::Restore);
  };
  frmMDI_Load(p.t.app, {fromUtf8(argFile.string())});

  ASSERT_EQ(p.t.ui.recoveryOffers.size(), 1u);
  const std::vector<RecoveryOffer>& offers = p.t.ui.recoveryOffers[0];
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_TRUE(offers[0].title == temp.title("page.html"));
  // The size offered is that of the encoded file, not the number of characters; this page has the
  // default encoding.
  EXPECT_EQ(offers[0].bytes, encodeCp932(pageText).size());
  EXPECT_TRUE(offers[1].title == u"無題_3");
  // The 26 are 8 bytes of opening markup, 3 kanji of 3 bytes each and 9 bytes of closing markup.
  EXPECT_EQ(offers[1].bytes, 3u + 26u);  // as its file would be: UTF-8 with a byte-order mark
  EXPECT_EQ(padsWhenAsked, 0u);

  // The two restored documents come first and the file from the command line last, which also
  // makes that one active.
  ASSERT_EQ(p.t.ui.loadedPads.size(), 3u);
  FakePad& page = *p.t.ui.loadedPads[0];
  FakePad& untitled = *p.t.ui.loadedPads[1];
  EXPECT_TRUE(page.caption == temp.title("page.html"));
  EXPECT_TRUE(page.pad.Text() == pageText);
  EXPECT_EQ(page.pad.SelStart(), 8 + 9);
  EXPECT_TRUE(untitled.caption == u"無題_2");  // a fresh number
  EXPECT_TRUE(untitled.pad.Text() == u"<HTML>\r\n未保存</HTML>\r\n");
  EXPECT_EQ(p.t.app.documents.recordOf(untitled)->format, kUtf8WithMark);
  // The page's format was not touched in the gone program, so the default comes back.
  EXPECT_EQ(p.t.app.documents.recordOf(page)->format, FileFormat{});
  EXPECT_TRUE(p.t.ui.loadedPads[2]->caption == fromUtf8(argFile.string()));
  EXPECT_EQ(p.t.ui.active, p.t.ui.loadedPads[2].get());
  for (FakePad* restored : {&page, &untitled}) {
    EXPECT_TRUE(p.t.app.documents.isChanged(*restored));
    EXPECT_TRUE(p.journalOf(*restored));  // kept under the new program until saved
  }
  EXPECT_EQ(TempFolder::readBytes(pageFile), "<HTML>\r\n</HTML>\r\n");  // written nowhere yet
  EXPECT_EQ(filesIn(folder), 3u);  // the two new journals and the lock: the old journals went
  EXPECT_TRUE(p.t.ui.messages.empty());

  p.t.ui.active = &page;
  savFil(p.t.app);
  constexpr char kSaved[] = "<HTML>\r\n<P>\x81\0</P></HTML>\r\n";
  // The size of the array is used because the text contains a NUL; one is taken off for the
  // terminator. The undecodable byte 0x81 and the NUL must come out of the save exactly as they
  // went in.
  EXPECT_EQ(TempFolder::readBytes(pageFile), std::string(kSaved, sizeof kSaved - 1));
}

TEST(JournalKeeper, DiscardRemovesKeepLeavesForNextTimeUnreadableFilesGoOnlyWhenTheUserSaysSo) {
  TempFolder temp;
  const fs::path folder = temp / "recovery";
  {
    JournalledProgram gone(folder);
    gone.typedPad(u"", u"discard me");
    gone.typedPad(u"", u"keep me");
    gone.keeper.writeChanged();
  }
  const fs::path damaged = folder / "notes.txt";
  TempFolder::writeBytes(damaged, "not a journal");

  // Two starts on the same folder. The first finds two journals, discards one and keeps the other,
  // and answers No about notes.txt. The second finds the one journal that was kept and answers
  // Yes.
  for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    JournalledProgram p(folder);
    p.t.ui.recoveryChoices = [](const std::vector<RecoveryOffer>& offers) {
      std::vector<RecoveryChoice> choices(offers.size(), RecoveryChoice::Keep);
      // Offers come in document order, so the first is "discard me". On the second start there is
      // a single offer and nothing is discarded.
      if (offers.size() == 2) choices[0] = RecoveryChoice::Discard;
      return choices;
    };
    p.t.ui.answers = {answer};
    frmMDI_Load(p.t.app, {u""});
    EXPECT_TRUE(p.t.ui.loadedPads.empty());
    ASSERT_EQ(p.t.ui.messages.size(), 1u);
    // The user must see the full path of the file before agreeing to its removal.
    EXPECT_NE(p.t.ui.messages[0].text.find(fromUtf8(damaged.string())), std::u16string::npos);
    EXPECT_EQ(p.t.ui.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(fs::exists(damaged), answer == MsgResult::No);
  }
  JournalledProgram last(folder);
  frmMDI_Load(last.t.app, {u""});
  // The kept journal has now been left alone twice and is offered a third time.
  ASSERT_EQ(last.t.ui.recoveryOffers.size(), 1u);
  ASSERT_EQ(last.t.ui.recoveryOffers[0].size(), 1u);
  // 8 + 7 + 9 bytes, all of them ASCII.
  EXPECT_EQ(last.t.ui.recoveryOffers[0][0].bytes, 24u);  // "keep me" in the template
}

TEST(JournalKeeper, JournalsOfANewerVersionAreNamedAndKeptThroughNoAndYesOnlyDamageGoes) {
  TempFolder temp;
  const fs::path folder = temp / "recovery";
  // No program has run here yet, so the test has to make the folder itself.
  fs::create_directories(folder);
  Journal j;
  j.title = u"/site/新しい.html";
  j.text = u"unsaved text of a newer build";
  j.savedAtMs = 1'750'000'000'000;
  std::string newer = encodeJournal(j);
  newer[16] = 2;  // a later format: the version follows the 16-byte marker
  // With a fitting checksum the file is whole. Otherwise it could be taken for a damaged one, and
  // those may be deleted.
  newer = withChecksum(newer);
  // The same format, with an encoding this build does not know.
  std::string laterName = encodeJournal(j);
  // Both names are nine bytes long, so the length of the file and the places of the other fields
  // do not change.
  laterName.replace(laterName.find("Shift_JIS"), 9, "ISO-2022-");
  laterName = withChecksum(laterName);
  const fs::path newerFile = folder / "4242-00000000deadbeef-1.journal";
  const fs::path laterNameFile = folder / "4242-00000000deadbeef-2.journal";
  TempFolder::writeBytes(newerFile, newer);
  TempFolder::writeBytes(laterNameFile, laterName);
  const fs::path damaged = folder / "4242-00000000deadbeef-3.journal";
  // Has the marker and a version byte but nothing after them, so it is damaged and not foreign.
  TempFolder::writeBytes(damaged, "PELODEK-JOURNAL\n\x01");

  for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    JournalledProgram p(folder);
    p.t.ui.answers = {answer};
    frmMDI_Load(p.t.app, {u""});
    EXPECT_TRUE(p.t.ui.recoveryOffers.empty());
    // A single box tells of the newer journals and of the damaged file together.
    ASSERT_EQ(p.t.ui.messages.size(), 1u);
    const std::u16string& text = p.t.ui.messages[0].text;
    const std::u16string item = u"新しい版の文書：/site/新しい.html（";
    ASSERT_NE(text.find(item), std::u16string::npos) << toUtf8(text);
    // Searches again from one character after the first hit, so the same line cannot be counted
    // twice.
    EXPECT_NE(text.find(item, text.find(item) + 1), std::u16string::npos);  // both, each with its time
    EXPECT_NE(text.find(u"新しい版の Pelodek で開いてください"), std::u16string::npos);
    EXPECT_NE(text.find(fromUtf8(damaged.string())), std::u16string::npos);
    EXPECT_EQ(text.find(fromUtf8(newerFile.string())), std::u16string::npos);  // not among those to delete
    EXPECT_EQ(p.t.ui.messages[0].buttons, MsgButtons::YesNo);
    // Compared byte by byte after each answer: even Yes must neither delete nor rewrite a newer
    // journal.
    EXPECT_EQ(TempFolder::readBytes(newerFile), newer);
    EXPECT_EQ(TempFolder::readBytes(laterNameFile), laterName);
    EXPECT_EQ(fs::exists(damaged), answer == MsgResult::No);
  }
  // With nothing damaged left, the newer journal is named in a box with OK alone, and still kept.
  JournalledProgram last(folder);
  frmMDI_Load(last.t.app, {u""});
  ASSERT_EQ(last.t.ui.messages.size(), 1u);
  EXPECT_EQ(last.t.ui.messages[0].buttons, MsgButtons::Ok);
  EXPECT_TRUE(fs::exists(newerFile));
}

TEST(JournalKeeper, TheCopyOfAnUnfinishedWriteInPlaceIsOfferedInTheSameDialog) {
  TempFolder temp;
  // The copies are made before the program object exists, so the variable must already point to
  // the same state folder, or the program would not find them.
  const ScopedEnv stateHome("XDG_STATE_HOME", (temp / "state").string());  // as the program below has it
  const std::string pages[] = {(temp / "restored.html").string(), (temp / "discarded.html").string()};
  for (const std::string& page : pages) {
    TempFolder::writeBytes(page, "old");
    // Goes out of scope without being told that the write has finished, which leaves the copy
    // behind.
    InPlaceCopy unfinished(page, "<P>\x93\xfa</P>");  // 日 in Shift_JIS; the save is killed before it ends
  }
  JournalledProgram p(temp / "recovery");
  p.t.ui.recoveryChoices = [](const std::vector<RecoveryOffer>&) {
    // One choice for each offer, in the order of pages: the first is restored, the second
    // discarded.
    return std::vector<RecoveryChoice>{RecoveryChoice::Restore, RecoveryChoice::Discard};
  };
  frmMDI_Load(p.t.app, {u""});

  ASSERT_EQ(p.t.ui.recoveryOffers.size(), 1u);
  ASSERT_EQ(p.t.ui.recoveryOffers[0].size(), 2u);
  // The title offered is the path with a note that an overwriting save was under way. The restored
  // window below carries the path alone.
  EXPECT_TRUE(p.t.ui.recoveryOffers[0][0].title == fromUtf8(pages[0]) + u"（上書き保存の途中）");
  // 3 + 2 + 4 bytes; the kanji takes two in Shift_JIS.
  EXPECT_EQ(p.t.ui.recoveryOffers[0][0].bytes, 9u);
  EXPECT_GT(p.t.ui.recoveryOffers[0][0].savedAtMs, 1'700'000'000'000);
  ASSERT_EQ(p.t.ui.loadedPads.size(), 1u);
  FakePad& restored = *p.t.ui.loadedPads[0];
  EXPECT_TRUE(restored.caption == fromUtf8(pages[0]));
  EXPECT_TRUE(restored.pad.Text() == u"<P>日</P>");
  EXPECT_TRUE(p.t.app.documents.isChanged(restored));
  // From now on an ordinary journal protects the text, so the copy is no longer needed.
  EXPECT_TRUE(p.journalOf(restored));
  EXPECT_TRUE(findLeftoverInPlaceCopies().empty());   // both settled
  EXPECT_TRUE(p.t.ui.messages.empty());               // and not named again in a message
  EXPECT_EQ(TempFolder::readBytes(pages[0]), "old");  // written nowhere until saved
}

TEST(JournalKeeper, AJournalThatCannotBeWrittenIsToldOnceAndTypingGoesOn) {
  TempFolder temp;
  JournalledProgram p(temp / "recovery", {1ms, 10ms});
  FakePad& pad = p.typedPad(u"", u"a");
  fs::remove_all(temp / "recovery");  // the folder went while the program runs
  // Each round types, waits beyond the 1 ms quiet spell and lets the write fail. Three failures
  // must still give a single message.
  for (int round = 0; round < 3; ++round) {
    pad.pad.setSelText(u"b");
    std::this_thread::sleep_for(5ms);
    p.keeper.writeDue();
    // The write fails on the writer's thread, so the flush makes sure it has been tried before the
    // next round begins.
    p.keeper.flush();
  }
  ASSERT_EQ(p.t.ui.messages.size(), 1u);
  EXPECT_TRUE(p.t.ui.messages[0].text.starts_with(u"復元用のﾌｧｲﾙを書き込めません。"));
  // The first "a" and one "b" from each round: no keystroke was lost to the failing writes.
  EXPECT_TRUE(pad.pad.Text().starts_with(u"<HTML>\r\nabbb"));
}
