// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Names and commands as they travel to the server.

// CR or LF would end the command they travel in and start another on the control connection; NUL would cut
// the text short.
bool safeForControlConnection(const std::string& text);
// Percent-encodes every byte but the unreserved ones (and "/" when it separates folders), so the bytes of
// the name reach the server unchanged.
std::string percentEncode(const std::string& bytes, bool keepSlash);
// A name beside the target that no page has: the upload's temporary, and the old page's during an SFTP swap.
std::string scratchName(const char* kind);
// An SFTP quote argument: in double quotes, with its quotes and backslashes escaped.
std::string quoted(const std::string& path);
