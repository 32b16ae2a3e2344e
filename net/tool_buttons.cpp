#include "net/tool_buttons.h"

void imgTol_click(App&, int) {}
