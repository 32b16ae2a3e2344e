// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// For dialogs whose controls stand at fixed places: a caption that the substitute fonts draw wider than
// the original ones widens its control to the right, and the controls in a frame move below the frame's
// title where the title would cover them. The places stay otherwise as they are.
void fitCaptions(QWidget& dialog);

// The width a control needs to show its caption whole; 0 for a control without one.
int captionWidth(const QWidget& control);
