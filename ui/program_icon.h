#pragma once
#include <QIcon>

// The program's picture, read once and shared by the main window, every document window and the version
// dialog.
const QIcon& programIcon();
