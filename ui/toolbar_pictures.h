// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// The size of every toolbar picture, as its SVG declares it.
constexpr int kToolbarPictureWidth = 24;
constexpr int kToolbarPictureHeight = 22;

// A toolbar picture drawn from its SVG at build time: width x height premultiplied ARGB pixels, row by row.
struct ToolbarPicture {
  std::string_view name;  // as in the toolbar table
  std::span<const std::uint32_t> pixels;
};
extern const std::span<const ToolbarPicture> kToolbarPictures;
