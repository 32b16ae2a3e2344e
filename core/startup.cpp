/*
 * Start-up and shut-down do nothing, and closing the main window is always allowed.
 */
#include "core/startup.h"

void startUp(App&, const std::u16string&) {}
bool queryCloseMain(App&) { return true; }
void shutDown(App&) {}
