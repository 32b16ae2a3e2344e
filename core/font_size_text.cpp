// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/font_size_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

// std::to_chars and std::from_chars ignore the C and C++ locales, unlike printf and strtod.

std::u16string formatFontSize(float size) {
  char buffer[64];
  // Fixed notation keeps large sizes free of an exponent; to_chars gives the shortest text that reads back
  // as the same float.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, size, std::chars_format::fixed);
  if (ec != std::errc{}) return {};
  return std::u16string(buffer, end);
}

std::optional<float> parseFontSize(const std::u16string& text) {
  size_t first = 0;
  size_t last = text.size();
  const auto isBlank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  if (first < last && text[first] == u'+') {
    ++first;
    if (first < last && text[first] == u'-') return std::nullopt;
  }

  std::string narrow;
  for (size_t i = first; i < last; ++i) {
    if (text[i] >= 0x80) return std::nullopt;
    narrow += static_cast<char>(text[i]);
  }
  float value = 0;
  const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  if (ec != std::errc{} || end != narrow.data() + narrow.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}
