#pragma once
#include "core/printer.h"

// The default printer through QPrinter and QPainter, without a dialog.
class QtPrinter : public Printer {
 public:
  void printText(const PrintFont& font, int32_t marginTwips, const std::u16string& text) override;
};
