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
}  // namespace

QIcon ProgramIcon() {
  EnsureResources();
  return QIcon(QPixmap(QStringLiteral(":/art/icon.bmp")));
}

QPixmap TitleLogo() {
  EnsureResources();
  return TransparentByBottomLeft(QImage(QStringLiteral(":/art/title_logo.bmp")));
}

QPixmap VersionLogo() {
  EnsureResources();
  return TransparentByBottomLeft(QImage(QStringLiteral(":/art/version_logo.bmp")));
}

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
