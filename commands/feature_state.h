// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "check/tag_pair_file.h"
#include "edit/find_state.h"
#include "html/style_sheet.h"

// What the features remember between commands; the commands own it, from start-up to exit.
struct FeatureState {
  FindState find;
  StyleSheetState styleSheet;
  TagLists tagLists;
};
