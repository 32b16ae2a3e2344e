// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_arrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

// Works out cascade and tile rectangles as plain arithmetic, then applies them to an area's
// visible windows. Both arrangements note the active window, collect the windows in a chosen
// order, place them by index and make the noted window active again.
std::vector<QRect> cascadeRects(const QSize& area, int count, int step) {
  std::vector<QRect> rects;
  if (count <= 0) return rects;
  // A step of at least 1 keeps the division below from dividing by zero.
  step = std::max(step, 1);
  // An 800 by 600 area with step 30 has room for 600 / 2 / 30 = 10 steps. Twelve windows then use
  // 10 steps at 500 by 300, and the twelfth starts again at the corner.
  const int roomForSteps = std::min(area.width(), area.height()) / 2 / step;
  const int steps = std::clamp(count - 1, 0, roomForSteps);
  const QSize size(area.width() - steps * step, area.height() - steps * step);
  for (int i = 0; i < count; ++i) {
    const int at = (i % (steps + 1)) * step;
    rects.emplace_back(QPoint(at, at), size);
  }
  return rects;
}

std::vector<QRect> tileRects(const QSize& area, int count) {
  std::vector<QRect> rects;
  if (count <= 0) return rects;
  for (int i = 0; i < count; ++i) {
    // Each edge is computed from the whole width, so columns meet without gaps: 100 pixels for
    // three windows give widths 33, 33 and 34.
    const int left = area.width() * i / count;
    const int right = area.width() * (i + 1) / count;
    rects.emplace_back(left, 0, right - left, area.height());
  }
  return rects;
}

namespace {
// The windows to arrange, back to front or in the order they came; a maximised or minimised window is
// arranged like the others, as the window system's own arrangement does.
QList<QMdiSubWindow*> windowsToArrange(QMdiArea& area, QMdiArea::WindowOrder order) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* w : area.subWindowList(order)) {
    if (w->isHidden()) continue;
    if (w->isMinimized() || w->isMaximized()) w->showNormal();
    windows.append(w);
  }
  return windows;
}

void place(const QList<QMdiSubWindow*>& windows, const std::vector<QRect>& rects) {
  for (qsizetype i = 0; i < windows.size(); ++i) {
    windows[i]->setGeometry(rects[static_cast<size_t>(i)]);
    // Raising in list order leaves the last window on top, so a cascade keeps its stacking.
    windows[i]->raise();
  }
}
}  // namespace

void cascadeWindows(QMdiArea& area) {
  QMdiSubWindow* active = area.activeSubWindow();
  const QList<QMdiSubWindow*> windows = windowsToArrange(area, QMdiArea::StackingOrder);
  // The title bar height is asked of the first window, so there must be one.
  if (windows.isEmpty()) return;
  const int step = windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front());
  place(windows, cascadeRects(area.viewport()->size(), static_cast<int>(windows.size()), step));
  if (active) area.setActiveSubWindow(active);
}

void tileWindows(QMdiArea& area) {
  QMdiSubWindow* active = area.activeSubWindow();
  const QList<QMdiSubWindow*> windows = windowsToArrange(area, QMdiArea::CreationOrder);
  place(windows, tileRects(area.viewport()->size(), static_cast<int>(windows.size())));
  if (active) area.setActiveSubWindow(active);
}
