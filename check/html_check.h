// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/html_checker.h"

inline constexpr size_t kHtmlCheckLimit = 500;

// The report on text; nullopt when the checker cannot work.
std::optional<HtmlCheckReport> checkHtml(HtmlChecker& checker, std::u16string_view text,
                                         size_t limit = kHtmlCheckLimit);

// The row that the next problem command goes to from the caret: after the row last gone to where the caret
// still stands on its place, else the first row whose place lies behind the caret, from the top again after
// the last. nullopt when no row has a place.
std::optional<size_t> nextProblemRow(std::span<const int32_t> places, int32_t caret, std::optional<size_t> current);

// The HTML check of the active document, shown in the results panel.
void checkActiveDocument(App& app);

// Places (byte or unit offsets) after an edit that inserted inserted units at position or removed removed units
// from there: those behind it move, those inside a removed stretch go to its start.
void followEdit(std::span<int64_t> places, int64_t position, int64_t inserted, int64_t removed);
