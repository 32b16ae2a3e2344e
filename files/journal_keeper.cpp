#include "files/journal_keeper.h"

#include "core/code_page.h"
#include "core/messages.h"
#include "core/reported.h"
#include "core/utf.h"
#include "files/file_commands.h"

namespace {
// The encoding fields until documents carry their own.
constexpr char kEncoding[] = "CP932";
constexpr char kLineEnds[] = "as-typed";

constexpr char16_t kWriteFailed[] = u"復元用のﾌｧｲﾙを書き込めません。保存していない変更は、異常終了すると失われます。\r\n";
constexpr char16_t kUnreadable[] = u"次のﾌｧｲﾙは壊れているか復元用のﾌｧｲﾙではないため、読み込みませんでした。\r\n\r\n";
constexpr char16_t kAskRemove[] = u"\r\nこれらのﾌｧｲﾙを削除しますか？";
constexpr char16_t kRemoveFailed[] = u"次のﾌｧｲﾙを削除できません。\r\n\r\n";

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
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
  arm_(std::chrono::ceil<std::chrono::milliseconds>(*schedule_.deadline() - now));
}

void JournalKeeper::documentDone(int32_t number) {
  changed_.erase(number);
  writer_.remove(folder_.journalFile(number));
}

void JournalKeeper::writeDue() {
  const auto now = JournalSchedule::Clock::now();
  if (!schedule_.due(now)) {
    if (const auto deadline = schedule_.deadline()) arm_(std::chrono::ceil<std::chrono::milliseconds>(*deadline - now));
    return;
  }
  writeChanged();
  const std::u16string failure = writer_.takeFailure();
  if (!failure.empty() && !failureShown_) {
    failureShown_ = true;
    showMessage(app_, kWriteFailed + failure);
  }
}

void JournalKeeper::writeChanged() {
  for (const int32_t n : changed_) {
    if (std::optional<Journal> journal = journalOf(n)) writer_.write(folder_.journalFile(n), std::move(*journal));
  }
  changed_.clear();
  schedule_.clear();
}

std::optional<Journal> JournalKeeper::journalOf(int32_t number) const {
  const PadInfo* info = app_.registry.info(number);
  if (!info || info->blnClosed != kFalse || info->blnChanged == kFalse) return std::nullopt;
  PadWindow* pad = app_.registry.frmPads[number];
  if (!pad) return std::nullopt;
  Journal journal;
  journal.title = pad->Caption();
  // Opened and saved documents carry their absolute path as the title; any other is untitled.
  if (journal.title.starts_with(u'/')) journal.path = journal.title;
  journal.text = pad->txtPad().Text();
  journal.encoding = kEncoding;
  journal.lineEnds = kLineEnds;
  journal.caret = pad->txtPad().SelStart();
  journal.savedAtMs = nowMs();
  return journal;
}

void JournalKeeper::offerLeftovers() {
  const Leftovers found = folder_.claimLeftovers();
  if (!found.journals.empty()) {
    std::vector<RecoveryOffer> offers;
    for (const LeftoverJournal& left : found.journals) {
      offers.push_back({left.journal.title, left.journal.savedAtMs, encodeCp932(left.journal.text).size()});
    }
    const std::vector<RecoveryChoice> choices = app_.ui.askRecovery(offers);
    for (size_t i = 0; i < found.journals.size() && i < choices.size(); ++i) {
      const LeftoverJournal& left = found.journals[i];
      if (choices[i] == RecoveryChoice::Restore) {
        try {
          changed_.insert(openRecoveredDocument(app_, left.journal.path, left.journal.text, left.journal.caret));
        } catch (const std::exception& e) {
          reportFailure(app_, asFailure(e), u"offerLeftovers");
          continue;  // its journal stays for the next start
        }
        // The old journal goes only once the restored document has one of its own.
        writeChanged();
      }
      if (choices[i] != RecoveryChoice::Keep) writer_.remove(left.file);
    }
    writer_.flush();
  }
  folder_.releaseLeftovers();
  if (!found.unreadable.empty()) removeUnreadable(found.unreadable);
}

void JournalKeeper::removeUnreadable(const std::vector<std::filesystem::path>& files) {
  if (showMessage(app_, kUnreadable + listOf(files) + kAskRemove, MsgButtons::YesNo) != MsgResult::Yes) return;
  std::vector<std::filesystem::path> failed;
  for (const auto& f : files) {
    std::error_code ec;
    if (!std::filesystem::remove(f, ec) || ec) failed.push_back(f);
  }
  if (!failed.empty()) showMessage(app_, kRemoveFailed + listOf(failed));
}
