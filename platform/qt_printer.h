// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/printer.h"

// The default printer through QPrinter and QPainter, without a dialog.
class QtPrinter : public Printer {
 public:
  QtPrinter() = default;
  // Prints into a PDF file instead, on A4 with no page margins of its own.
  explicit QtPrinter(std::string pdfPath) : pdfPath_(std::move(pdfPath)) {}

  void printText(const PrintFont& font, int32_t marginTwips, const std::u16string& text) override;

 private:
  std::string pdfPath_;
};
