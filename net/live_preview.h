// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "core/app.h"

// The live preview of the active document in the user's browser: switched on, the document is served and
// the browser opens its address; switched off, it is no longer served. The check mark and the status bar
// show the record's previewAddress.
void toggleLivePreview(App& app);

// After a command: the served documents keep their files' folders (a save as may have moved one), and
// changes waiting for the typing pause are shown now.
void livePreviewAfterCommand(App& app);
// The document's text changed.
void livePreviewDocumentChanged(App& app, const PadWindow& pad);
// The document's window goes: it is no longer served.
void livePreviewDocumentClosed(App& app, const PadWindow& pad);

// What the server asks for, answered on the window's thread (see PreviewSource).
std::optional<PreviewText> previewTextOf(App& app, int32_t document);
std::optional<PreviewText> previewTextAt(App& app, const std::filesystem::path& file);
