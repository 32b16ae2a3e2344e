// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/settings.h"

// Where a row takes the parts that are not fixed.
enum class TagSource {
  Fixed,      // prefix and suffix as they stand
  Mail,       // prefix + mailAddress + prefixTail
  VariableX,  // tagXPrefix, tagXSuffix
  VariableY,  // tagYPrefix, tagYSuffix
};

struct TagRow {
  std::u16string_view tooltip;
  std::u16string_view prefix;
  std::u16string_view suffix;
  TagSource source = TagSource::Fixed;
  // Mail rows only: the part of the prefix behind the e-mail address.
  std::u16string_view prefixTail = {};
};

inline constexpr int kTagCount = 33;
extern const std::array<TagRow, kTagCount> kTagTable;

struct TagPair {
  std::u16string prefix;
  std::u16string suffix;
};

// The texts row index inserts with the current settings.
TagPair tagPair(const Settings& settings, int index);
