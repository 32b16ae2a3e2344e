#pragma once
#include <string>

#include "core/app.h"

// Uploads the local file to the configured server and folder under its own name, telling the user the
// outcome of every step. The steps run off the window's thread behind a progress dialog with Cancel.
// Reports its own failures.
void putFil(App& app, const std::u16string& path);
