// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

// The program's picture in the sizes the window manager is given for a window icon, drawn at build time so
// that no SVG is read before the main window shows; read once. The main window's icon, and so its dialogs'.
const QIcon& programIcon();

// The program's picture drawn from its SVG at any size: the document windows' title bars and the version
// dialog draw it inside the window.
const QIcon& programPicture();
