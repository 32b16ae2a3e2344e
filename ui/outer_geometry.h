// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <QSize>

class QWidget;

// Places a top-level window by its outer rectangle, frame included. The frame is known only once the
// window manager has framed the shown window, so the size is applied again then, keeping the outer
// top-left corner. The client area never gets smaller than leastClient, so that no control is cut off.
enum class WindowSizing { Sizable, Fixed };
void setOuterGeometry(QWidget& window, const QRect& outer, WindowSizing sizing, QSize leastClient = {});

// The client size that holds every child of window whole, with margin to the right and below.
QSize clientHoldingChildren(const QWidget& window, int margin);

// Moves a window that is not yet shown to the middle of owner, frame over frame.
void centreOver(QWidget& window, const QWidget& owner);
