// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <cstdint>

// Shared between a transfer on a worker thread and the progress dialog on the window's thread.
struct TransferProgress {
  std::atomic<int64_t> bytesDone{0};
  std::atomic<int64_t> bytesTotal{0};
  std::atomic<bool> cancelled{false};
};
