// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <span>

// The sizes Qt gives the window manager for a window whose icon is scalable.
constexpr int kProgramIconSizes[] = {16, 32, 64, 128};

// The program's picture in those sizes, drawn from its SVG at build time: size x size premultiplied ARGB
// pixels, row by row.
struct ProgramIconPicture {
  int size;
  std::span<const std::uint32_t> pixels;
};
extern const std::span<const ProgramIconPicture> kProgramIconPictures;
