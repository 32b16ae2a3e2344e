#pragma once
#include <string>

// The text of a new document: fourteen lines, each ending in CR LF.
const std::u16string& htmlTemplate();
