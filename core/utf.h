#pragma once
#include <cstdint>
#include <string>

// UTF-16 text of the program to and from UTF-8 bytes (file names, settings, messages of the C library).
// An unpaired surrogate becomes U+FFFD in UTF-8; invalid UTF-8 bytes become U+FFFD in UTF-16.
std::string toUtf8(const std::u16string& s);
std::u16string fromUtf8(const std::string& s);

// A number as decimal digits, with a minus sign when negative.
std::u16string toDecimal(int64_t n);
