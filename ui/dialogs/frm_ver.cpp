// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "commands/options_help.h"
#include "platform/qt_text.h"
#include "ui/dialogs/caption_fit.h"
#include "ui/dialogs/dialog_factories.h"
#include "ui/program_icon.h"
#include "ui/twips.h"

namespace {
// Builds a version dialog of fixed size in which each child is placed by hand, without a layout.
// Sizes and places are given in twips and converted to pixels, so a new item needs a rectangle
// within 3855 by 1770.
QFont pGothic(double points) {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPointSizeF(points);
  return font;
}
}  // namespace

QWidget* createFrmVer(QWidget* parent) {
  auto* dialog = new QDialog(parent);
  dialog->setWindowTitle(QStringLiteral("バージョン情報"));
  // Children without a font of their own inherit this one; here that is the product name.
  dialog->setFont(pGothic(12));
  dialog->setFixedSize(twipsToPixels(3855), twipsToPixels(1770));
  // The place is that of the client area; move() would place the frame there.
  dialog->setGeometry(twipsRect(1920, 2880, 3855, 1770));

  auto* product = new QLabel(QStringLiteral("Pelodek"), dialog);
  product->setGeometry(twipsRect(360, 360, 2055, 255));

  auto* lblVer = new QLabel(toQString(versionText(kVersionMajor, kVersionMinor)), dialog);
  lblVer->setObjectName(QStringLiteral("lblVer"));
  lblVer->setFont(pGothic(11.25));
  lblVer->setGeometry(twipsRect(840, 600, 855, 255));

  auto* credit = new QLabel(QStringLiteral("HTML 手書き用エディタ\nPelodek 開発チーム"), dialog);
  credit->setFont(pGothic(9.75));
  credit->setGeometry(twipsRect(360, 1080, 2295, 495));

  auto* icon = new QLabel(dialog);
  // Asked for at the size of its label, 510 twips square, so that the two match.
  icon->setPixmap(programPicture().pixmap(twipsToPixels(510), twipsToPixels(510)));
  icon->setGeometry(twipsRect(3000, 240, 510, 510));

  // A push button in a QDialog is an auto-default one, so Enter presses it.
  auto* cmdOk = new QPushButton(QStringLiteral("ＯＫ"), dialog);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdOk->setFont(pGothic(9));
  cmdOk->setGeometry(twipsRect(3000, 960, 495, 375));
  // Comes after the last child has its text, font and geometry.
  fitCaptions(*dialog);
  QObject::connect(cmdOk, &QPushButton::clicked, dialog, &QDialog::close);
  return dialog;
}
