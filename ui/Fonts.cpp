// The window's named fonts, the face substitutions that map their Windows faces onto Debian's fonts, and the
// face of the player's language.
#include "Fonts.h"

#include <string_view>
#include <utility>

#include <QApplication>
#include <QStringList>

namespace kobaltix {

namespace {

// The languages whose texts the design's faces draw wrongly, and the face each takes instead.
const std::pair<const char*, const char*> LanguageFaces[] = {
    {"zh_CN", "Noto Sans CJK SC"},
    {"zh_TW", "Noto Sans CJK TC"},
    {"ko", "Noto Sans CJK KR"},
    {"ru", "DejaVu Sans"},
};

// The face of the last UseLanguageFace; empty while it is the design's.
QString ChosenFace;

}  // namespace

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

QString LanguageFace(const QString& language) {
  for (const auto& [name, face] : LanguageFaces)
    if (language == QLatin1String(name)) return QString::fromLatin1(face);
  return {};
}

void UseLanguageFace(const QString& language) {
  // The system's families, as the first call finds them: a later language in the design's faces gets them back.
  static const QStringList systemFamilies = QApplication::font().families().isEmpty()
                                                ? QStringList{QApplication::font().family()}
                                                : QApplication::font().families();
  ChosenFace = LanguageFace(language);
  QFont font = QApplication::font();
  font.setFamilies(ChosenFace.isEmpty() ? systemFamilies : QStringList{ChosenFace});
  QApplication::setFont(font);
}

QFont TextFont(const char* face, int pixels, bool bold) {
  QFont font = MakeFont(face, pixels, bold);
  if (!ChosenFace.isEmpty()) {
    font.setFamilies({ChosenFace});
    font.setFixedPitch(false);
  }
  return font;
}

}  // namespace kobaltix
