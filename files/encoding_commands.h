// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string>

#include "core/app.h"
#include "core/file_format.h"

// The encodings the user can choose for the active document, in the order the status bar's menu
// offers them.
struct EncodingChoice {
  Encoding encoding;
  bool byteOrderMark;
};
inline constexpr std::array<EncodingChoice, 4> kEncodingChoices{
    {{Encoding::ShiftJis, false}, {Encoding::Utf8, false}, {Encoding::Utf8, true}, {Encoding::EucJp, false}}};

// 0-3: read the active document's file again in choice 0-3; 4-7: save it in choice 0-3 (through the
// save guard; an untitled document asks for a name first). Other indices do nothing.
void encodingCommand(App& app, int index);

// The active document saved in format, through the save guard; true when the file was written.
// savFil is this with the document's own format.
bool saveActiveDocument(App& app, const FileFormat* format);
