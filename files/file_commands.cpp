#include "files/file_commands.h"

void prcFil(App&, int) {}
void opnFil(App&, const std::u16string&) {}
void savFil(App&) {}
void savAsFil(App&) {}
std::u16string getOpnNam(App&) { return {}; }
std::u16string getSavNam(App&, const std::u16string&) { return {}; }
