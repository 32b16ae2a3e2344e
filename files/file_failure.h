#pragma once
#include "core/failure.h"

enum class FileAccess { Read, Write };

// The failure a file operation's errno stands for, worded for the user; a missing name reads as a
// missing file when reading and as a missing path when writing.
Failure fileFailure(int error, FileAccess access);
