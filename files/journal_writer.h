// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "files/journal_format.h"

// Encodes and writes journal files on a thread of its own, so that typing never waits for the disk.
// Work is done in the order queued; a file's queued work not yet started is replaced by newer work.
class JournalWriter {
 public:
  JournalWriter();
  // Finishes what is queued.
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // text, when given, is called on the writer's thread for the journal's text: the window's thread only
  // takes a snapshot, and the conversion of a large text runs here.
  void write(const std::filesystem::path& file, Journal journal, std::function<std::u16string()> text = {});
  void remove(const std::filesystem::path& file);
  // Returns once everything queued before is done.
  void flush();
  // The description of the first failure since the last call, or empty.
  std::u16string takeFailure();

 private:
  struct Task {
    std::filesystem::path file;
    std::optional<Journal> journal;  // none: the file goes
    std::function<std::u16string()> text;
  };
  void queue(Task task);
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Task> tasks_;
  bool working_ = false;
  bool stopping_ = false;
  std::u16string failure_;
  std::thread thread_;  // last, so it starts once everything it uses exists
};
