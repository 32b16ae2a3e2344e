// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/preview_server.h"

// The one entry of the preview module, the shared library that holds the live preview's web server, so that
// the program loads the HTTP library only when the first preview starts.
struct PreviewServerOptions {
  // How long the typing must pause before the pages reload.
  int pauseMs = 300;
  // How often the files a page was served from the disk are looked at for changes.
  int diskPollMs = 250;
};

// A new server listening on 127.0.0.1 at a port the system chose, owned by the caller; nullptr when no port
// could be had. source must outlive it.
using CreatePreviewServer = PreviewServer* (*)(PreviewSource& source, const PreviewServerOptions& options);
inline constexpr char kCreatePreviewServerSymbol[] = "pelodek_create_preview_server_v1";
