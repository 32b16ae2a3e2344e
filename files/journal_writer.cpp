// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/journal_writer.h"

#include <exception>

#include "core/failure.h"
#include "files/journal_folder.h"

// Runs journal writes and removals on one worker thread, fed by a queue that mutex_ guards.
// Callers only queue a task and wake the thread, which does the file work with the lock released.
// working_ stands for the task already taken off the queue, so flush waits for that one too.
// Errors are kept in failure_ until takeFailure collects them. On destruction the loop empties the
// queue before it returns and the join completes.
JournalWriter::JournalWriter() : thread_([this] { run(); }) {}

JournalWriter::~JournalWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void JournalWriter::write(const std::filesystem::path& file, Journal journal, std::function<std::u16string()> text) {
  queue({file, std::move(journal), std::move(text)});
}

void JournalWriter::remove(const std::filesystem::path& file) { queue({file, std::nullopt, {}}); }

void JournalWriter::queue(Task task) {
  {
    std::lock_guard lock(mutex_);
    bool replaced = false;
    for (Task& queued : tasks_) {
      // A replaced task keeps its place: with A and B queued, a new A still runs before B. A task
      // already started has left the queue, so newer work for its file runs after it.
      if (queued.file == task.file) {
        queued.journal = std::move(task.journal);
        queued.text = std::move(task.text);
        replaced = true;
      }
    }
    if (!replaced) tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void JournalWriter::flush() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return tasks_.empty() && !working_; });
}

std::u16string JournalWriter::takeFailure() {
  std::lock_guard lock(mutex_);
  return std::exchange(failure_, std::u16string());
}

void JournalWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;  // stopping, and nothing left
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    working_ = true;
    lock.unlock();
    std::u16string failure;
    try {
      if (task.journal) {
        if (task.text) task.journal->text = task.text();
        writeFileAtomically(task.file, encodeJournal(*task.journal));
      } else {
        std::error_code ec;
        std::filesystem::remove(task.file, ec);
      }
    } catch (const Failure& f) {
      failure = f.description();
    } catch (const std::exception& e) {
      failure = fromUtf8(e.what());
    }
    lock.lock();
    working_ = false;
    // An earlier failure not yet collected is kept over this one.
    if (failure_.empty()) failure_ = std::move(failure);
    if (tasks_.empty()) done_.notify_all();
  }
}
