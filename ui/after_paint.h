// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

class QObject;
class QWidget;

// Runs work once, when the event loop is free again after painted's next paint, unless context is gone
// by then: work that can wait must not delay what the user is waiting to see.
void runAfterNextPaint(QWidget& painted, QObject& context, std::function<void()> work);
