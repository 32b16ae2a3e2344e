// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "check/cut_text.h"
#include "check/tag_pair_file.h"
#include "core/app.h"

// The simple tag check of the active document, on an upper-cased copy. The check runs while the user reads
// its start message; then the scratch box shows the copy as far as it was reduced, behind the result.
void prcChk(App& app, TagLists& tagLists);
// Removes every span from open to the next close from the active document itself.
void delPair(App& app, const std::u16string& open, const std::u16string& close);

// The stages of the check, cutting the copy. Those giving a message give the problem they found, and
// nothing when the copy passed.
void delTag(CutText& copy, const std::u16string& tag);
std::optional<std::u16string> chkPair1(CutText& copy, const std::u16string& open, const std::u16string& close);
std::optional<std::u16string> chkPair2(CutText& copy, const std::u16string& open, const std::u16string& close);
std::optional<std::u16string> chkPair3(CutText& copy, const std::u16string& open, const std::u16string& close);
std::optional<std::u16string> chkParenth(CutText& copy);
