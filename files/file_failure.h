// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sys/types.h>

#include <string>

#include "core/failure.h"

enum class FileAccess { Read, Write };

// The failure a file operation's errno stands for, worded for the user; a missing name reads as a
// missing file when reading and as a missing path when writing.
Failure fileFailure(int error, FileAccess access);

// Why a path could not be used, in a few words: from a file operation's errno, or from what the path
// turned out to be (a folder, a named pipe, a device, a link).
std::u16string reasonOfError(int error);
std::u16string reasonOfKind(mode_t mode);
// The line that names a path and why: "<path>：<reason>。"
std::u16string pathProblem(const std::string& path, const std::u16string& reason);
