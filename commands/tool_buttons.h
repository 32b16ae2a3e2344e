#pragma once
#include "core/app.h"

// The tool buttons: 0 colour sample, 1 tag check, 2 offline view, 3 FTP, 4 online view, 5 strip tags,
// 6 style sheet; one failure handler for all.
void imgTol_click(App& app, int index);
