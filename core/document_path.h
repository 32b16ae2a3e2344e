#pragma once
#include <filesystem>
#include <optional>

class PadWindow;

// The document's file, or nullopt while it is untitled.
std::optional<std::filesystem::path> documentFile(const PadWindow& pad);
