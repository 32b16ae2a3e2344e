// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The whole content of a file of a preview's folder, or nullopt when it cannot be read or is too large to
// hold at once.
std::optional<std::string> readServedFile(const std::filesystem::path& file);
// The file's media type from its name (the shared MIME database), application/octet-stream when unknown.
std::string mediaTypeOf(const std::filesystem::path& file);
