// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <vector>

class QMdiArea;

// Cascade: each window as large as the steps allow, every step one title bar down and right; the steps
// start again from the corner before a window would shrink below half the area.
std::vector<QRect> cascadeRects(const QSize& area, int count, int step);
// Vertical tiling: one full-height column per window, side by side, their widths
// differing by at most a pixel.
std::vector<QRect> tileRects(const QSize& area, int count);

// The two arrangements of the window menu over the document windows of an area.
void cascadeWindows(QMdiArea& area);
void tileWindows(QMdiArea& area);
