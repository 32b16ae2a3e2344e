// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/journal_keeper.h"

#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "core/messages.h"
#include "core/reported.h"
#include "core/utf.h"
#include "files/document_file.h"
#include "files/file_commands.h"
#include "files/inplace_copy.h"

namespace {
// Keeps track of changed documents, has their journals written when due, and settles at start-up
// what was left behind. A change puts the document's number in changed_ and sets the timer through
// arm_; the timer's call to writeDue hands each document's details and a text snapshot to writer_.
// Restoring uses the same set, so a recovered document gets a journal of its own before its source
// is removed. Files are written on the writer's thread, so failures come back later through
// takeFailure.
constexpr char16_t kWriteFailed[] =
    u"復元用のﾌｧｲﾙを書き込めません。保存していない変更は、異常終了すると失われます。\r\n";
constexpr char16_t kUnreadable[] = u"次のﾌｧｲﾙは壊れているか復元用のﾌｧｲﾙではないため、読み込みませんでした。\r\n\r\n";
constexpr char16_t kAskRemove[] = u"\r\nこれらのﾌｧｲﾙを削除しますか？";
constexpr char16_t kNewer[] =
    u"次の文書は新しい版の Pelodek が残したもので、この版では開けません。新しい版の Pelodek で開いてください。"
    u"ﾌｧｲﾙはそのまま残します。\r\n\r\n";
constexpr char16_t kNewerItem[] = u"新しい版の文書：";
constexpr char16_t kCopyNote[] = u"（上書き保存の途中）";
constexpr char16_t kCopyUnreadable[] = u"上書き保存の途中の写しを読めません。\r\n";
constexpr char16_t kRemoveFailed[] = u"次のﾌｧｲﾙを削除できません。\r\n\r\n";

// Wall-clock time, because it is stored and shown to the user; the schedule runs on the steady
// clock instead.
int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A copy of the bytes an unfinished write in place was putting into its file.
RecoveryOffer offerOf(const LeftoverInPlaceCopy& copy) {
  struct stat info {};
  // When stat fails the copy is still offered, with time and size 0.
  const bool known = ::stat(copy.copy.c_str(), &info) == 0;
  // Seconds and nanoseconds are joined into milliseconds: 5 s and 250,000,000 ns give 5250.
  const int64_t ms = known ? int64_t{info.st_mtim.tv_sec} * 1000 + info.st_mtim.tv_nsec / 1'000'000 : 0;
  return {fromUtf8(copy.target) + kCopyNote, ms, known ? static_cast<uint64_t>(info.st_size) : 0};
}

// An empty file gives an empty string, not nullopt: inserting nothing sets the failure bit on
// bytes, while the test below looks at in.
std::optional<std::string> readWhole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

std::u16string localTime(int64_t ms) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm parts{};
  char text[32] = "";
  // When the time cannot be converted, text stays empty.
  if (::localtime_r(&seconds, &parts)) std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
  return fromUtf8(text);
}

std::u16string listOf(const std::vector<NewerJournal>& journals) {
  std::u16string list;
  for (const NewerJournal& j : journals) {
    // A journal whose title could not be read is listed by its file name.
    list += kNewerItem + (j.title.empty() ? fromUtf8(j.file.filename().string()) : j.title) + u"（" +
            localTime(j.savedAtMs) + u"）\r\n";
  }
  return list;
}

std::u16string listOf(const std::vector<std::filesystem::path>& files) {
  std::u16string list;
  for (const auto& f : files) list += fromUtf8(f.string()) + u"\r\n";
  return list;
}
}  // namespace

JournalKeeper::JournalKeeper(App& app, JournalFolder& folder, JournalTiming timing,
                             std::function<void(std::chrono::milliseconds)> arm)
    : app_(app), folder_(folder), schedule_(timing.quiet, timing.longest), arm_(std::move(arm)) {}

void JournalKeeper::documentChanged(int32_t number) {
  changed_.insert(number);
  const auto now = JournalSchedule::Clock::now();
  schedule_.noteChange(now);
  // Rounded up, so the timer does not fire just before the deadline. With the default timing,
  // typing from 0 to 29000 ms puts the deadline at 30000, not 31000, and the delay is 1000.
  arm_(std::chrono::ceil<std::chrono::milliseconds>(*schedule_.deadline() - now));
}

// The number leaves the set first, so a later writeChanged does not journal the document again.
// The removal replaces a write still queued for that file, or follows one already under way.
void JournalKeeper::documentDone(int32_t number) {
  changed_.erase(number);
  writer_.remove(folder_.journalFile(number));
}

void JournalKeeper::writeDue() {
  const auto now = JournalSchedule::Clock::now();
  if (!schedule_.due(now)) {
    // After an early call the timer is set for the time that remains. With no deadline nothing is
    // pending, and the next change sets it again.
    if (const auto deadline = schedule_.deadline()) arm_(std::chrono::ceil<std::chrono::milliseconds>(*deadline - now));
    return;
  }
  writeChanged();
  // The writes just queued may still be running, so this can be the failure of an earlier round.
  // It is shown once in the life of the keeper, and later ones are taken and dropped.
  const std::u16string failure = writer_.takeFailure();
  if (!failure.empty() && !failureShown_) {
    failureShown_ = true;
    showMessage(app_, kWriteFailed + failure);
  }
}

void JournalKeeper::writeChanged() {
  for (const int32_t n : changed_) {
    if (std::optional<Journal> journal = journalOf(n)) {
      writer_.write(folder_.journalFile(n), std::move(*journal), app_.documents.window(n)->txtPad().textSnapshot());
    }
  }
  // Documents that gave no journal are dropped from the set too. Clearing the schedule makes a
  // timer call still to come do nothing.
  changed_.clear();
  schedule_.clear();
}

// Gives nothing for a document that is unknown, closed, unchanged or without a window.
std::optional<Journal> JournalKeeper::journalOf(int32_t number) const {
  const Document* record = app_.documents.record(number);
  if (!record || record->closed() || !record->changed()) return std::nullopt;
  PadWindow* pad = record->window;
  if (!pad) return std::nullopt;
  Journal journal;
  journal.title = record->title();
  if (record->hasFile()) journal.path = pathText(*record->file());
  journal.format = record->format;
  journal.caret = pad->txtPad().SelStart();
  journal.savedAtMs = nowMs();
  return journal;
}

bool JournalKeeper::offerLeftovers() {
  const Leftovers found = folder_.claimLeftovers();
  const std::vector<LeftoverInPlaceCopy> copies = findLeftoverInPlaceCopies();
  std::vector<RecoveryOffer> offers;
  for (const LeftoverJournal& left : found.journals) {
    // The size offered is that of the text encoded for its file, not its count of UTF-16 units.
    offers.push_back(
        {left.journal.title, left.journal.savedAtMs, encodeDocument(left.journal.text, left.journal.format).size()});
  }
  // Copies follow the journals in one list, so with two journals the first copy's answer is choice
  // 2.
  for (const LeftoverInPlaceCopy& copy : copies) offers.push_back(offerOf(copy));
  const std::vector<RecoveryChoice> choices =
      offers.empty() ? std::vector<RecoveryChoice>() : app_.ui.askRecovery(offers);
  // A missing answer counts as Keep, so nothing is removed without one.
  const auto choice = [&](size_t i) { return i < choices.size() ? choices[i] : RecoveryChoice::Keep; };

  for (size_t i = 0; i < found.journals.size(); ++i) {
    const Journal& left = found.journals[i].journal;
    // A failed restore skips the removal below, so the journal stays.
    if (choice(i) == RecoveryChoice::Restore && !restore(left.path, {left.text, left.format}, left.caret)) continue;
    // Queued behind the restored document's own journal, so one of the two is always on disk.
    if (choice(i) != RecoveryChoice::Keep) writer_.remove(found.journals[i].file);
  }
  std::vector<const LeftoverInPlaceCopy*> settledCopies;
  for (size_t i = 0; i < copies.size(); ++i) {
    const RecoveryChoice c = choice(found.journals.size() + i);
    if (c == RecoveryChoice::Restore) {
      const std::optional<std::string> bytes = readWhole(copies[i].copy);
      if (!bytes) {
        showMessage(app_, kCopyUnreadable + fromUtf8(copies[i].copy));
        continue;
      }
      if (!restore(fromUtf8(copies[i].target), decodeDocument(*bytes), 0)) continue;
    }
    if (c != RecoveryChoice::Keep) settledCopies.push_back(&copies[i]);
  }
  // The queued writes and removals must be finished before the copies are discarded and the locks
  // given up; otherwise another program could claim a journal that is about to go.
  writer_.flush();
  for (const LeftoverInPlaceCopy* copy : settledCopies) discardInPlaceCopy(*copy);
  folder_.releaseLeftovers();
  if (!found.unreadable.empty() || !found.newer.empty()) tellOfUnusable(found);
  return true;
}

bool JournalKeeper::restore(const std::u16string& path, const DocumentText& document, int32_t caret) {
  try {
    // When opening throws, nothing has been inserted in the set.
    changed_.insert(openRecoveredDocument(app_, path, document, caret));
  } catch (const std::exception& e) {
    reportFailure(app_, asFailure(e), u"offerLeftovers");
    return false;  // what it came from stays for the next start
  }
  // Journalled at once instead of after the quiet spell, and ahead of the removal the caller
  // queues next.
  writeChanged();
  return true;
}

// Newer journals are named and kept; damaged files and files that are no journals go if the user says so.
void JournalKeeper::tellOfUnusable(const Leftovers& found) {
  const std::u16string newer = found.newer.empty() ? u"" : kNewer + listOf(found.newer);
  // The caller makes sure one of the lists has entries, so newer is not empty here.
  if (found.unreadable.empty()) {
    showMessage(app_, newer);
    return;
  }
  const std::u16string damaged = kUnreadable + listOf(found.unreadable) + kAskRemove;
  if (showMessage(app_, newer.empty() ? damaged : newer + u"\r\n" + damaged, MsgButtons::YesNo) != MsgResult::Yes) {
    return;
  }
  std::vector<std::filesystem::path> failed;
  for (const auto& f : found.unreadable) {
    if (!folder_.removeEntry(f)) failed.push_back(f);
  }
  if (!failed.empty()) showMessage(app_, kRemoveFailed + listOf(failed));
}
