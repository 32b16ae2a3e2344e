#pragma once
#include "check/tag_check.h"
#include "edit/find_state.h"
#include "html/style_sheet.h"

// What the features remember between commands, alive from start-up to exit beside the App.
struct FeatureState {
  FindState find;
  StyleSheetState styleSheet;
  TagLists tagLists;
};
