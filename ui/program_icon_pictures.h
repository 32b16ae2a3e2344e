#pragma once
#include <span>

// The sizes Qt gives the window manager for a window whose icon is scalable.
constexpr int kProgramIconSizes[] = {16, 32, 64, 128};

// The program's picture as PNG files in those sizes, drawn from its SVG at build time.
struct ProgramIconPicture {
  int size;
  std::span<const unsigned char> png;
};
extern const std::span<const ProgramIconPicture> kProgramIconPictures;
