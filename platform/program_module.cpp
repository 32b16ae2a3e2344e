// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_module.h"

#include <dlfcn.h>

#include <QCoreApplication>

// Finds a module's file and resolves an entry in it. The fallback path is returned unchecked; if
// nothing is there, moduleEntry's dlopen fails and gives nullptr.
std::filesystem::path moduleFile(std::string_view name) {
  std::filesystem::path beside = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / name;
  if (std::filesystem::exists(beside)) return beside;
  return std::filesystem::path(PELODEK_MODULE_DIR) / name;
}

void* moduleEntry(const std::filesystem::path& module, const char* name) {
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle ? ::dlsym(handle, name) : nullptr;
}
