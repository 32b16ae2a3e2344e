// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <string>

class QFontMetrics;
class QMdiSubWindow;

// A document's caption as its title bar can show it whole, shortened in the middle of the folder where
// it is too wide; the style would otherwise cut it from the right, and with it the file's name. The window
// tries titles on to see how they are drawn and keeps the one it had.
QString fittedTitle(QMdiSubWindow& window, const std::u16string& caption);

// The caption shortened likewise to at most width pixels of metrics' font.
QString fittedTitle(const QFontMetrics& metrics, const std::u16string& caption, int width);
