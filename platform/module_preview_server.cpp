// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/module_preview_server.h"

#include "platform/program_module.h"

namespace {
// Passes preview calls on to a server that its module creates at the first serve. The server gets
// its documents through source_, which therefore has to outlive it. Calls other than serve never
// load the module and do nothing while there is no server.
constexpr char kModuleName[] = "pelodek-preview.so";
constexpr char16_t kNoModule[] = u"ﾌﾟﾚﾋﾞｭｰのﾓｼﾞｭｰﾙを読み込めません。";
constexpr char16_t kNoPort[] = u"ﾌﾟﾚﾋﾞｭｰ用のﾎﾟｰﾄを確保できません。";
}  // namespace

ModulePreviewServer::ModulePreviewServer(App& app, std::filesystem::path module, PreviewServerOptions options)
    : module_(std::move(module)), options_(options), source_(app) {}

ModulePreviewServer::~ModulePreviewServer() {
  // The source is closed while the server still exists, and the server goes before the source it
  // refers to.
  source_.close();
  server_.reset();
}

std::filesystem::path ModulePreviewServer::defaultModule() { return moduleFile(kModuleName); }

std::string ModulePreviewServer::serve(int32_t document, const std::optional<std::filesystem::path>& file) {
  // No failure is remembered: server_ stays empty after a throw, so the next serve looks up the
  // module again.
  if (!server_) {
    const auto create = reinterpret_cast<CreatePreviewServer>(moduleEntry(module_, kCreatePreviewServerSymbol));
    if (!create) throw Failure(kNoModule);
    server_.reset(create(source_, options_));
    if (!server_) throw Failure(kNoPort);
  }
  return server_->serve(document, file);
}

void ModulePreviewServer::stopServing(int32_t document) {
  if (server_) server_->stopServing(document);
}

void ModulePreviewServer::documentChanged(int32_t document) {
  if (server_) server_->documentChanged(document);
}

void ModulePreviewServer::showChangesNow() {
  if (server_) server_->showChangesNow();
}
