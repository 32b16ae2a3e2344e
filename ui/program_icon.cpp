#include "ui/program_icon.h"

#include <QPixmap>

#include "ui/program_icon_pictures.h"

const QIcon& programIcon() {
  static const QIcon icon = [] {
    QIcon drawn;
    for (const ProgramIconPicture& p : kProgramIconPictures) {
      QPixmap pixmap;
      pixmap.loadFromData(p.png.data(), static_cast<uint>(p.png.size()), "PNG");
      drawn.addPixmap(pixmap);
    }
    return drawn;
  }();
  return icon;
}

const QIcon& programPicture() {
  static const QIcon picture(QStringLiteral(":/icons/pelodek.svg"));
  return picture;
}
