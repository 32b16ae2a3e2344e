#pragma once
#include <span>

// The four button arrays of the toolbar strip.
enum class ButtonArray { imgFil, imgEdt, imgTol, imgTag };

struct ToolbarButton {
  ButtonArray array;
  int index;
  int left;  // twips
  int top;   // twips
  const char16_t* tooltip;
  const char* picture;  // resource name under :/icons/
};

std::span<const ToolbarButton> toolbarButtons();
