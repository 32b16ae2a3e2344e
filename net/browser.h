#pragma once
#include <string>
#include <vector>

#include "core/app.h"

// The last component of a path: what follows the last "/", one trailing "/" dropped first.
std::u16string lwrPrt(const std::u16string& path);

// The browser command line as text: the browser setting, one space, the argument, nothing quoted.
std::u16string getBrwCmd(const App& app, const std::u16string& argument);

// What actually gets started for a browser command line. The argument is always one argument of its own.
struct BrowserStart {
  std::u16string program;
  std::vector<std::u16string> arguments;
};

// The whole setting is the program when it names an executable; otherwise the first part of it that ends
// before a space and names one, the rest of the setting giving further arguments. Throws Failure when no
// part names a program.
BrowserStart splBrwCmd(Launcher& launcher, const std::u16string& browser, const std::u16string& argument);

// Starts the browser with the argument and does not wait for it. Throws Failure.
void runBrw(App& app, const std::u16string& argument);

// The tool commands that show pages; failures are left to the caller.
void shwClr(App& app);  // the colour sample
void shwOff(App& app);  // the active document, after a save as
void shwOnl(App& app);  // the active document's published page

// The page of HTML examples, for the help menu. Throws Failure.
void openHtmlExamples(App& app);
