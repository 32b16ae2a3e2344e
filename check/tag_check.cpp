#include "check/tag_check.h"

void prcChk(App&) {}
void delPair(App&, const std::u16string&, const std::u16string&) {}
