// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "core/app.h"

// The live preview's questions to the program, asked from the server's threads and answered on the window's
// thread between its events, so that no document is read while a command changes it. Once closed, every
// question waiting or to come gets no answer.
class WindowThreadSource : public PreviewSource {
 public:
  explicit WindowThreadSource(App& app) : app_(app) {}
  ~WindowThreadSource() override { close(); }

  std::optional<PreviewText> documentText(int32_t document) override;
  std::optional<PreviewText> openFileText(const std::filesystem::path& file) override;
  // Call before the server's threads are stopped: a thread waiting for the window's thread would hold them.
  void close();

 private:
  std::optional<PreviewText> ask(const std::function<std::optional<PreviewText>()>& question);

  App& app_;
  QObject context_;  // lives on the window's thread; the questions queued on it go with it
  std::mutex mutex_;
  std::condition_variable answered_;
  bool closed_ = false;
};
