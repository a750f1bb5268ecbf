// The window's named fonts and the face substitutions that map their Windows faces onto Debian's fonts.
#include "Fonts.h"

#include <string_view>

namespace kobaltix {

void RegisterFontSubstitutions() {
  // IPA's faces are metric-compatible with the two Gothic faces, so captions fit the controls as designed.
  QFont::insertSubstitution(QString::fromUtf8(PGothicFace), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(QString::fromUtf8(GothicFace), QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(QString::fromUtf8(DialogFace), QStringLiteral("DejaVu Sans"));
}

QFont MakeFont(const char* face, int pixels, bool bold) {
  QFont font(QString::fromUtf8(face));
  font.setPixelSize(pixels);
  font.setBold(bold);
  if (std::string_view(face) == GothicFace) font.setFixedPitch(true);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace kobaltix
