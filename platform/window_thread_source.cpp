// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_thread_source.h"

#include <QThread>
#include <memory>

#include "net/live_preview.h"

// Carries a question from a server thread to the window's thread and blocks the asker until the
// answer or close() comes. ask() queues the question on context_, whose thread runs it and puts
// the text into an Answer shared with the asker. The mutex guards closed_ and the Answer, but is
// not held while the question runs.
std::optional<PreviewText> WindowThreadSource::documentText(int32_t document) {
  return ask([this, document] { return previewTextOf(app_, document); });
}

std::optional<PreviewText> WindowThreadSource::openFileText(const std::filesystem::path& file) {
  return ask([this, file] { return previewTextAt(app_, file); });
}

void WindowThreadSource::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  answered_.notify_all();
}

std::optional<PreviewText> WindowThreadSource::ask(const std::function<std::optional<PreviewText>()>& question) {
  // Waiting here would block the very thread that has to run the queued call.
  if (QThread::currentThread() == context_.thread()) return question();
  struct Answer {
    bool done = false;
    std::optional<PreviewText> text;
  };
  // Shared, because after close() the asker may return while the queued call still holds the
  // Answer.
  auto answer = std::make_shared<Answer>();
  {
    std::lock_guard lock(mutex_);
    if (closed_) return std::nullopt;
  }
  QMetaObject::invokeMethod(
      &context_,
      [this, answer, question] {
        std::optional<PreviewText> text;
        {
          std::lock_guard lock(mutex_);
          if (closed_) return;
        }
        text = question();
        {
          std::lock_guard lock(mutex_);
          answer->text = std::move(text);
          answer->done = true;
        }
        // Askers share one condition variable, so all are woken and each looks at its own done.
        answered_.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock lock(mutex_);
  answered_.wait(lock, [&] { return answer->done || closed_; });
  return answer->done ? std::move(answer->text) : std::nullopt;
}
