// The pictures built into the program, read by the game's own BMP reader, are pixel for pixel what Qt reads.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "EmbeddedPictures.h"

namespace kobaltix::testing {
namespace {

QImage AsArgb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

TEST(EmbeddedPictures, MatchQtsReadingOfTheSameFiles) {
  // The resource file is registered by the first call.
  const QIcon icon = ProgramIcon();
  for (const int size : {32, 64}) {
    SCOPED_TRACE(size);
    const QString file = size == 32 ? QStringLiteral(":/art/icon.bmp") : QStringLiteral(":/art/icon@2x.bmp");
    const QImage expected = QImage(file);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(AsArgb(icon.pixmap(size, size).toImage()), AsArgb(expected));
  }
  const std::tuple<QPixmap, const char*, qreal> logos[] = {
      {TitleLogo(1.0), ":/art/title_logo.bmp", 1.0},
      {TitleLogo(2.0), ":/art/title_logo@2x.bmp", 2.0},
      {VersionLogo(1.0), ":/art/version_logo.bmp", 1.0},
      {VersionLogo(2.0), ":/art/version_logo@2x.bmp", 2.0},
  };
  for (const auto& [logo, file, ratio] : logos) {
    SCOPED_TRACE(file);
    const QImage expected = QImage(QString::fromUtf8(file));
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(AsArgb(logo.toImage()), AsArgb(TransparentByBottomLeft(expected).toImage()));
    EXPECT_EQ(logo.devicePixelRatio(), ratio);
  }
}

}  // namespace
}  // namespace kobaltix::testing
