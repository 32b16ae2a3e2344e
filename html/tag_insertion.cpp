#include "html/tag_insertion.h"

void insTag(App&, int) {}
void wrpSel(App&, const std::u16string&, const std::u16string&) {}
