// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <string_view>

// The program's modules: shared libraries it loads when a feature is first used, so that their libraries
// are not loaded at start.

// The module of that file name beside the executable in a build tree, else in the installed library folder.
std::filesystem::path moduleFile(std::string_view name);

// The module's entry of that name, or nullptr when the module cannot be loaded or has no such entry. A
// loaded module stays loaded for the life of the program: the libraries behind it cannot be unloaded safely.
void* moduleEntry(const std::filesystem::path& module, const char* name);
