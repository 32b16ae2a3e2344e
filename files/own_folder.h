// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>

#include "files/unique_fd.h"

enum class FolderAccess { Shared, Private };

// One of the program's own folders (recovery, copies of writes in place, settings, the password key),
// opened without following a symbolic link in its last part: it must be a folder, and the user's own.
// Missing folders on the way are made first (for the user alone where access is Private). A private folder
// that others may look into is closed to them. Anything else is refused with a Failure whose description
// names the path and what is wrong with it; what stands there is then left as it is.
UniqueFd openOwnFolder(const std::filesystem::path& folder, FolderAccess access);
