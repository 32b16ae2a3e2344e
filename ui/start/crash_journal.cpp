// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/crash_journal.h"

#include <cstdlib>
#include <exception>

#include "core/messages.h"
#include "core/reported.h"

namespace {
// Tests of the real program wait for journals in milliseconds instead of seconds: the longest wait
// stays fifteen quiet spells, as in the ordinary timing.
JournalTiming timingFromEnvironment() {
  JournalTiming timing;
  if (const char* quiet = std::getenv("PELODEK_JOURNAL_QUIET_MS")) {
    const long ms = std::strtol(quiet, nullptr, 10);
    if (ms > 0) timing = {std::chrono::milliseconds(ms), std::chrono::milliseconds(15 * ms)};
  }
  return timing;
}

constexpr char16_t kNoFolder[] =
    u"復元用のﾌｫﾙﾀﾞを使えません。異常終了したとき、保存していない変更を戻すことはできません。\r\n";
}  // namespace

std::unique_ptr<CrashJournal> CrashJournal::start(App& app) {
  try {
    return std::make_unique<CrashJournal>(app, defaultRecoveryFolder(), timingFromEnvironment());
  } catch (const std::exception& e) {
    showMessage(app, kNoFolder + asFailure(e).description());
    return nullptr;
  }
}

CrashJournal::CrashJournal(App& app, const std::filesystem::path& folder, JournalTiming timing)
    : app_(app), folder_(folder), keeper_(app, folder_, timing, [this](std::chrono::milliseconds delay) {
        timer_.start(static_cast<int>(delay.count()));
      }) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { keeper_.writeDue(); });
  app_.journal = &keeper_;
}

CrashJournal::~CrashJournal() { app_.journal = &DocumentJournal::none(); }
