#include "platform/qt_printer.h"

void QtPrinter::printText(const PrintFont&, int32_t, const std::u16string&) {}
