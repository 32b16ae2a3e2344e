// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class QFontDialog;

// Qt's font dialog lists only installed families. A stored name that a substitute draws ("ＭＳ ゴシック"
// drawn with IPAGothic) gets an entry of its own, is selected when it is the current font, offers the
// substitute's styles and draws the sample with the substitute; choosing it returns the stored name.
void offerSubstituteFontName(QFontDialog& dialog, const QString& name);

// The sample box of the dialog, which keeps a readable height also when the effects are hidden.
void keepSampleVisible(QFontDialog& dialog);
