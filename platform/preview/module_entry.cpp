// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/preview/http_preview_server.h"

// Hands the new server to the caller. A port of 0 or an exception becomes nullptr, so nothing is
// thrown through the C entry.
extern "C" __attribute__((visibility("default"))) PreviewServer* pelodek_create_preview_server_v1(
    PreviewSource& source, const PreviewServerOptions& options) {
  try {
    auto server = std::make_unique<HttpPreviewServer>(source, options);
    return server->port() > 0 ? server.release() : nullptr;
  } catch (...) {
    return nullptr;
  }
}
