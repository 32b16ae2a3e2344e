// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <memory>

#include "platform/preview_module_abi.h"
#include "platform/window_thread_source.h"

// The live preview's server, loaded from the preview module when the first preview starts; until then the
// program has neither the module nor the HTTP library in memory. A module that cannot be loaded, or a port
// that cannot be had, makes that start fail; the next start tries again.
class ModulePreviewServer : public PreviewServer {
 public:
  ModulePreviewServer(App& app, std::filesystem::path module, PreviewServerOptions options = {});
  ~ModulePreviewServer() override;

  // Beside the executable in a build tree, else the installed library folder.
  static std::filesystem::path defaultModule();
  bool loaded() const { return server_ != nullptr; }

  std::string serve(int32_t document, const std::optional<std::filesystem::path>& file) override;
  void stopServing(int32_t document) override;
  void documentChanged(int32_t document) override;
  void showChangesNow() override;

 private:
  std::filesystem::path module_;
  PreviewServerOptions options_;
  WindowThreadSource source_;
  std::unique_ptr<PreviewServer> server_;
};
