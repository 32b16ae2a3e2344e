// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>

// Window places in twips: 1,440 to the inch, so 15 to the pixel at 96 dots per inch.
int twipsToPixels(int twips);
// A place given in twips, in pixels.
QRect twipsRect(int left, int top, int width, int height);
