#include "ui/program_icon.h"

const QIcon& programIcon() {
  static const QIcon icon(QStringLiteral(":/icons/pelodek.svg"));
  return icon;
}
