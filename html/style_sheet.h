// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app.h"

// The kinds offered by the kind dialog, in option order 0 to 4.
struct StyleKind {
  std::u16string_view caption;
  // Kinds with a fixed text are inserted by the kind dialog itself; the others need the property dialog.
  bool fixedText;
  std::u16string_view prefix;
  std::u16string_view suffix;
};
inline constexpr int kStyleKindCount = 5;
extern const std::array<StyleKind, kStyleKindCount> kStyleKinds;
// The option selected when the kind dialog opens.
inline constexpr int kInitialStyleKind = 4;

// Tag options 0 to 9 of the property dialog; option 10 takes its name from a text box.
inline constexpr int kStyleTagCount = 10;
extern const std::array<std::u16string_view, kStyleTagCount> kStyleTags;
inline constexpr int kOtherTagOption = 10;
inline constexpr std::u16string_view kOtherTagCaption = u"その他 (タグ名:";
inline constexpr std::u16string_view kOtherTagInitial = u" ";
// The option selected when the property dialog opens: P.
inline constexpr int kInitialStyleTag = 1;

struct StyleProperty {
  std::u16string_view name;  // check box caption and start of the declaration
  std::u16string_view initialValue;
  std::u16string_view unit;  // label behind the box and end of the declaration; may be empty
};
inline constexpr int kStylePropertyCount = 17;
extern const std::array<StyleProperty, kStylePropertyCount> kStyleProperties;
// font-family: its value is quoted according to the kind.
inline constexpr int kFontFamilyRow = 13;

struct StyleRow {
  bool checked = false;
  std::u16string value;
};
using StyleRows = std::array<StyleRow, kStylePropertyCount>;

struct StyleText {
  std::u16string opening;
  std::u16string closing;
};

// The style text of kind for tag from the checked rows, in row order.
StyleText bldStl(int32_t kind, const std::u16string& tag, const StyleRows& rows);

// The tag the property dialog names: option 0 to 9 its caption, option 10 the other-tag text, else empty.
std::u16string styleTag(int selectedOption, const std::u16string& otherTag);

// The kind last confirmed in the kind dialog; it outlasts the dialogs.
struct StyleSheetState {
  int32_t kind = 0;
};

// OK of the kind dialog; selectedKind is -1 when no option is selected.
void confirmStyleKind(App& app, StyleSheetState& styleSheet, int selectedKind);
// OK of the property dialog: builds with the kind as it is now, then inserts.
void confirmStyleProperties(App& app, const StyleSheetState& styleSheet, const std::u16string& tag,
                            const StyleRows& rows);
