#include "platform/process_launcher.h"

void ProcessLauncher::startDetached(const std::u16string&, const std::vector<std::u16string>&) {}
bool ProcessLauncher::isExecutable(const std::u16string&) { return false; }
