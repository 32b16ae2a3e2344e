#pragma once
#include <string>

// Document files and everything sent to an FTP server are in code page 932 (Windows Shift_JIS).
// Bytes that are not valid code page 932 decode to U+F700 + the byte, which encodes back to that byte, so
// opening and saving never alters bytes the user did not edit. A character the code page cannot hold
// encodes as "?".
std::u16string decodeCp932(const std::string& bytes);
std::string encodeCp932(const std::u16string& text);
