// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_format.h"

// The pure parts of the live preview's server: which file a request names, and the bytes of a page.

// The file below folder (a canonical path) that a request's decoded relative path names, or nullopt when it
// names nothing that may be served: a part that is empty, "." or "..", a NUL byte, an absolute path, a
// directory, a missing file, or a symbolic link that leads out of the folder. The answer is canonical.
std::optional<std::filesystem::path> servedFile(const std::filesystem::path& folder, std::string_view relative);

// The name of the encoding for a Content-Type charset.
std::string_view charsetName(Encoding encoding);

// A request path's part as it goes into an address: unreserved bytes as they are, every other byte as %XX.
std::string percentEncoded(std::string_view part);

// The script added to a served page: it reloads the page, keeping its scroll position, when the event
// stream at eventsAddress sends an event.
std::u16string reloadScript(std::string_view eventsAddress);

// The bytes served for an open document: its text in its encoding (characters it cannot hold as numeric
// character references), after its byte-order mark where it has one, with script appended when not empty.
std::string pageBytes(std::u16string_view text, Encoding encoding, bool byteOrderMark, std::u16string_view script);
