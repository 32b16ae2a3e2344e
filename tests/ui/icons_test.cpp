// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <set>
#include <string>
#include <vector>

#include "ui/program_icon.h"
#include "ui/program_icon_pictures.h"
#include "ui/toolbar_pictures.h"
#include "ui/toolbar_table.h"

// The resource's registration function lives in the global namespace of the ui library.
static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace {

struct Picture {
  std::string name;
  QSize size;  // as the picture declares it
};

std::vector<Picture> allPictures() {
  std::vector<Picture> pictures;
  for (const ToolbarButton& b : toolbarButtons()) pictures.push_back({b.picture, QSize(24, 22)});
  pictures.push_back({"pelodek", QSize(48, 48)});
  return pictures;
}

QString resourcePath(const std::string& name) {
  return QStringLiteral(":/icons/%1.svg").arg(QString::fromStdString(name));
}

// Pixels that are not fully transparent: a picture drawn off its canvas or not at all has few.
int inkedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) ++count;
  return count;
}

QImage renderAt(QSvgRenderer& renderer, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

class IconsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { initIconResources(); }
};

TEST_F(IconsTest, EveryPictureIsValidSvgAndDrawsAtBothPixelRatios) {
  for (const Picture& p : allPictures()) {
    SCOPED_TRACE(p.name);
    const QString path = resourcePath(p.name);
    ASSERT_TRUE(QFile::exists(path));
    QSvgRenderer renderer(path);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), p.size);

    const QImage plain = renderAt(renderer, QSize(24, 22));
    EXPECT_GT(inkedPixels(plain), 24 * 22 / 10);

    // Through QIcon as the toolbar draws it: the SVG engine must draw at device pixels.
    const QPixmap sharp = QIcon(path).pixmap(QSize(24, 22), 2.0);
    ASSERT_FALSE(sharp.isNull());
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(sharp.size(), p.size == QSize(24, 22) ? QSize(48, 44) : QSize(44, 44));
    EXPECT_GT(inkedPixels(sharp.toImage()), 48 * 44 / 10);
  }
}

TEST_F(IconsTest, EveryButtonHasAPictureOfItsOwn) {
  std::set<std::string> names;
  std::set<QByteArray> drawings;
  for (const ToolbarButton& b : toolbarButtons()) {
    SCOPED_TRACE(b.picture);
    EXPECT_TRUE(names.insert(b.picture).second) << "picture named twice";
    QSvgRenderer renderer(resourcePath(b.picture));
    const QImage image = renderAt(renderer, QSize(24, 22));
    EXPECT_TRUE(
        drawings.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())).second)
        << "same drawing as another button";
  }
  EXPECT_EQ(names.size(), 48u);
}

// The window icon is drawn at build time; it must stay what the SVG icon engine draws in each size the window
// manager is given.
TEST_F(IconsTest, TheWindowIconIsTheProgramsSvgInEverySizeItIsGiven) {
  const QIcon svg(resourcePath("pelodek"));
  ASSERT_EQ(programIcon().availableSizes().size(), std::size(kProgramIconSizes));
  for (const int size : kProgramIconSizes) {
    SCOPED_TRACE(size);
    const QImage drawn = programIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = svg.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), QSize(size, size));
    EXPECT_EQ(drawn, expected);
  }
}

// The toolbar's pictures are drawn at build time; each must stay what the SVG icon engine draws at its size.
TEST_F(IconsTest, EveryToolbarPictureDrawnAtBuildTimeIsItsSvg) {
  ASSERT_EQ(kToolbarPictures.size(), toolbarButtons().size());
  for (const ToolbarPicture& p : kToolbarPictures) {
    SCOPED_TRACE(std::string(p.name));
    const QImage drawn(reinterpret_cast<const uchar*>(p.pixels.data()), kToolbarPictureWidth, kToolbarPictureHeight,
                       QImage::Format_ARGB32_Premultiplied);
    const QImage expected = QIcon(resourcePath(std::string(p.name)))
                                .pixmap(kToolbarPictureWidth, kToolbarPictureHeight)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(drawn, expected);
  }
}

}  // namespace
