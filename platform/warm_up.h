// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <thread>

// Start-up work that Qt would do later on the main thread, done ahead: in a thread of its own while the main
// thread builds the window (each thread is joined when it goes out of scope), or while the program is idle.

// Fontconfig reads its configuration files and font caches; the first font Qt looks up finds them loaded.
// Touches no Qt, so it may start before the QApplication.
std::jthread loadFontConfigAhead();

// The image format plugins load: the menu bar's first icon asks every one of them whether it reads the
// file. Only once the QApplication exists.
std::jthread loadImageFormatsAhead();

// The cursor theme's busy pointer is read from its files and sent to the X server the first time a window
// shows it, 3 ms of the first open, save or check: done while idle instead, on a window never mapped.
void loadBusyPointer();
