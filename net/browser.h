// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "core/app.h"

// The last component of a path: what follows the last "/", one trailing "/" dropped first.
std::u16string lastPathPart(const std::u16string& path);

// What actually gets started for a browser command line. The argument is always one argument of its own.
struct BrowserStart {
  std::u16string program;
  std::vector<std::u16string> arguments;
};

// Which program a browser setting names: a first word in double quotes is the program; otherwise the whole
// setting when it names an executable, else the longest part of it that ends before a space and names one.
// Shorter parts are never tried first, so a program planted at "/opt/My" cannot stand in for
// "/opt/My Browser/run". The rest of the setting gives further arguments (split at spaces, double quotes
// keep a word together) and the argument comes last, always one argument of its own. Throws Failure when
// no program is named.
BrowserStart splitBrowserCommand(Launcher& launcher, const std::u16string& browser, const std::u16string& argument);

// Whether starting program would start this program itself: its own file, or a desktop opener
// (sensible-browser, xdg-open) that hands pages to it.
bool startsThisProgram(Launcher& launcher, const std::u16string& program);

// Starts the browser with the argument and does not wait for it; one that would start this program itself
// is refused. Throws Failure.
void runBrowser(App& app, const std::u16string& argument);

// The tool commands that show pages; failures are left to the caller.
void showColourSample(App& app);
void shwOnl(App& app);  // the active document's published page

// The page of HTML examples, for the help menu. Throws Failure.
void openHtmlExamples(App& app);
