// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program_icon.h"

#include <QImage>
#include <QPixmap>

#include "ui/program_icon_pictures.h"

const QIcon& programIcon() {
  // Built on the first call, which needs a running QGuiApplication because of QPixmap; later calls
  // return the same icon.
  static const QIcon icon = [] {
    QIcon drawn;
    for (const ProgramIconPicture& p : kProgramIconPictures) {
      // Wraps the pixels in place; 32-bit pixels already meet QImage's four-byte row alignment.
      const QImage image(reinterpret_cast<const uchar*>(p.pixels.data()), p.size, p.size,
                         QImage::Format_ARGB32_Premultiplied);
      drawn.addPixmap(QPixmap::fromImage(image));
    }
    return drawn;
  }();
  return icon;
}

const QIcon& programPicture() {
  static const QIcon picture(QStringLiteral(":/icons/pelodek.svg"));
  return picture;
}
