#pragma once
#include "core/app.h"

// The options menu of form (a document window, or nullptr for the main window): 0 toolbar,
// 1 Internet settings, 2 variable tags, 3 font.
void prcOpt(App& app, PadWindow* form, int index);
// The help menu: 1 HTML examples, 2 version information.
void prcHlp(App& app, int index);
