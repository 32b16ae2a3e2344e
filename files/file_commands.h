// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/app.h"
#include "core/menu_commands.h"
#include "files/document_file.h"

void prcFil(App& app, FileCommand command);
void opnFil(App& app, const std::u16string& path);
void savFil(App& app);
void savAsFil(App& app);
std::u16string getOpnNam(App& app);
std::u16string getSavNam(App& app, const std::u16string& name);

// A document from the crash journal (or an unfinished write in place) in a new window, changed and not yet written
// anywhere: under its path, or under a fresh untitled name when path is empty. Returns its number.
int32_t openRecoveredDocument(App& app, const std::u16string& path, const DocumentText& document, int32_t caret);
