// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <thread>

#include "core/transfer_progress.h"

class QLabel;
class QStatusBar;
class QToolButton;

// The upload's part of the status bar: what it is doing, the bytes the server has taken, and a Cancel that
// never takes the keyboard focus, so no typed key can reach it. It runs the work on a thread of its own while
// the windows go on; the part shows only meanwhile.
class UploadProgressPart : public QWidget {
  Q_OBJECT
 public:
  explicit UploadProgressPart(QStatusBar* bar);
  // Cancels a running work and waits for its end.
  ~UploadProgressPart() override;

  // Starts work on the worker; done runs on the window's thread once work has returned. One at a time.
  void run(const std::u16string& caption, TransferProgress& progress, std::function<void()> work,
           std::function<void()> done);
  bool running() const { return worker_.joinable(); }
  // Cancels a running work and waits for its end (and done), the windows going on meanwhile: the work's
  // last messages still show.
  void cancelAndWait();

  QLabel* statusLabel() const { return status_; }
  QToolButton* cancelButton() const { return cancel_; }

 private:
  void refresh();
  void finish();

  QLabel* status_;
  QToolButton* cancel_;
  QTimer refresh_;
  std::u16string caption_;
  TransferProgress* progress_ = nullptr;
  std::function<void()> done_;
  std::thread worker_;
};
