// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>

class QApplication;

// Qt's own texts (message box buttons, file and font dialogs) in Japanese, and the Windows font names
// of the program drawn with installed equivalents.
void setUpJapaneseEnvironment(QApplication& app);
// Where the companion files lie: beside the executable in a build tree, else the installed data folder.
std::filesystem::path companionFolder();
