#include "edit/edit_commands.h"

void prcEdt(App&, int) {}
