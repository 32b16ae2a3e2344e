#pragma once
#include <QIcon>

// The program's picture in the sizes of a window icon, drawn at build time so that no SVG is read before
// the main window shows; read once and shared by the main window and every document window.
const QIcon& programIcon();

// The program's picture drawn from its SVG at any size (the version dialog's).
const QIcon& programPicture();
