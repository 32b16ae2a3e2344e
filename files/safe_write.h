#pragma once
#include <string>

// Makes bytes the whole content of the file at path. On failure the old file is untouched. Throws
// Failure with a description for the user.
void writeFileSafely(const std::string& path, const std::string& bytes);
