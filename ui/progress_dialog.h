#pragma once
#include <functional>
#include <string>

#include "core/transfer_progress.h"

class QWidget;

// Runs work on a worker thread behind a modal dialog over parent that shows the bytes done and a Cancel
// button; the event loop runs meanwhile, so every window repaints. Returns when work has returned.
void runBehindProgressDialog(QWidget* parent, const std::u16string& caption, TransferProgress& progress,
                             const std::function<void()>& work);
