#pragma once
#include <string>

#include "core/app.h"

// The simple tag check of the active document, on an upper-cased copy.
void prcChk(App& app);
// Removes every span from open to the next close from the active document itself.
void delPair(App& app, const std::u16string& open, const std::u16string& close);
