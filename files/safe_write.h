// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

// Asked when a file must be written in place and no place takes the copy of its new bytes: true to write
// without the copy.
using WithoutCopy = std::function<bool()>;

// Makes bytes the whole content of the file at path, or of the file its links lead to (created where
// the link dangles). Ordinarily a new file with the old one's owner, group and mode is renamed over it;
// a file with several names, one whose owner or group a new file could not have, or one in a folder
// that takes no new file is written in place, its new bytes kept on disk first (inplace_copy.h); where
// they cannot be and withoutCopy does not allow it, nothing is written and a cancel (Failure::kCancelError)
// is thrown. On failure the old file is untouched. Throws Failure with a description for the user.
void writeFileSafely(const std::string& path, const std::string& bytes, const WithoutCopy& withoutCopy = {});
