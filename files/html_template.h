// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The text of a new document: fourteen lines, each ending in CR LF.
const std::u16string& htmlTemplate();
