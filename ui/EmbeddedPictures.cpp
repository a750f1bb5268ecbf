// The pictures built into the program: the icon, the title logo and the version dialog's logo.
#include "EmbeddedPictures.h"

// The pictures live in a static library's resource file: register it once before the first use.
static void InitPictureResources() { Q_INIT_RESOURCE(resources); }

namespace kobaltix {

namespace {
void EnsureResources() {
  static const bool done = (InitPictureResources(), true);
  (void)done;
}

// The logo named name (":/art/<name>.bmp"), or its double-size drawing for denser screens.
QPixmap Logo(const QString& name, qreal devicePixelRatio) {
  EnsureResources();
  if (devicePixelRatio <= 1.0) return TransparentByBottomLeft(QImage(QStringLiteral(":/art/%1.bmp").arg(name)));
  QPixmap sharp = TransparentByBottomLeft(QImage(QStringLiteral(":/art/%1@2x.bmp").arg(name)));
  sharp.setDevicePixelRatio(2.0);
  return sharp;
}

}  // namespace

QIcon ProgramIcon() {
  EnsureResources();
  QIcon icon(QPixmap(QStringLiteral(":/art/icon.bmp")));
  icon.addPixmap(QPixmap(QStringLiteral(":/art/icon@2x.bmp")));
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
