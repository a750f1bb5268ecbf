// The pictures built into the program: the icon, the title logo and the version dialog's logo.
#include "EmbeddedPictures.h"

#include <QByteArray>
#include <QResource>

#include "PictureLoader.h"
#include "Surface.h"

// The pictures live in a static library's resource file: register it once before the first use.
static void InitPictureResources() { Q_INIT_RESOURCE(resources); }

namespace kobaltix {

namespace {
void EnsureResources() {
  static const bool done = (InitPictureResources(), true);
  (void)done;
}

// The embedded 24-bit BMP ":/art/<file>", read by the game's own BMP reader: Qt's image reader would first
// look through every image-format plugin installed, a few milliseconds of start-up for two small pictures.
QImage EmbeddedPicture(const QString& file) {
  EnsureResources();
  const QByteArray bytes = QResource(QStringLiteral(":/art/") + file).uncompressedData();
  const Surface picture =
      DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), file.toStdString());
  // The surface's 0xFFRRGGBB words are RGB32's layout; the copy outlives the surface.
  return QImage(reinterpret_cast<const uchar*>(picture.Pixels.data()), picture.Width, picture.Height,
                qsizetype(picture.Width) * 4, QImage::Format_RGB32)
      .copy();
}

// The logo named name (":/art/<name>.bmp"), or its double-size drawing for denser screens.
QPixmap Logo(const QString& name, qreal devicePixelRatio) {
  if (devicePixelRatio <= 1.0) return TransparentByBottomLeft(EmbeddedPicture(name + QStringLiteral(".bmp")));
  QPixmap sharp = TransparentByBottomLeft(EmbeddedPicture(name + QStringLiteral("@2x.bmp")));
  sharp.setDevicePixelRatio(2.0);
  return sharp;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon(QPixmap::fromImage(EmbeddedPicture(QStringLiteral("icon.bmp"))));
  icon.addPixmap(QPixmap::fromImage(EmbeddedPicture(QStringLiteral("icon@2x.bmp"))));
  return icon;
}

QPixmap TitleLogo(qreal devicePixelRatio) { return Logo(QStringLiteral("title_logo"), devicePixelRatio); }

QPixmap VersionLogo(qreal devicePixelRatio) { return Logo(QStringLiteral("version_logo"), devicePixelRatio); }

QPixmap TransparentByBottomLeft(const QImage& picture) {
  if (picture.isNull()) return {};
  QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = argb.pixel(0, argb.height() - 1);
  for (int y = 0; y < argb.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(argb.scanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (row[x] == key) row[x] = qRgba(0, 0, 0, 0);
  }
  return QPixmap::fromImage(argb);
}

}  // namespace kobaltix
