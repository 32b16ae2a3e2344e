#pragma once
#include "core/app.h"

// 0 undo, 1 cut, 2 copy, 3 paste, 4 delete, 5 select all, 6 find and replace.
void prcEdt(App& app, int index);
