// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/app.h"

// Uploads the local file to the configured server and folder under its own name, telling the user the
// outcome of every step. The steps run on a worker thread while the windows stay usable, with the progress
// and a Cancel in the main window; one upload at a time. Reports its own failures.
void putFil(App& app, const std::u16string& path);

// True, once the user has been told, while an upload runs.
bool refuseWhileUploading(App& app);
