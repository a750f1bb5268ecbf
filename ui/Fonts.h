// The window's named fonts, the face substitutions that map their Windows faces onto Debian's fonts, and the
// face of the player's language.
#pragma once

#include <QFont>
#include <QString>

namespace kobaltix {

// Face names the windows ask for.
inline constexpr const char* PGothicFace = "ＭＳ Ｐゴシック";  // proportional; IPAPGothic on this platform
inline constexpr const char* GothicFace = "ＭＳ ゴシック";     // fixed pitch; IPAGothic
inline constexpr const char* DialogFace = "Tahoma";            // DejaVu Sans

// Registers the substitutions above once; call before any window is built.
void RegisterFontSubstitutions();

// face at a character height of pixels (the em height), regular unless bold.
QFont MakeFont(const char* face, int pixels, bool bold = false);

// The face that writes language's texts where the design's faces would write them wrongly: Noto Sans CJK SC,
// TC and KR for zh_CN, zh_TW and ko (IPA's faces lack Hangul and many simplified characters, and draw Chinese
// in its Japanese forms), DejaVu Sans for ru (IPA's Cyrillic letters are as wide as a kanji). Empty for every
// other language, whose texts keep the design's faces.
QString LanguageFace(const QString& language);

// Makes language's face (LanguageFace) the one of TextFont, and the application's font, at the size the
// system gives it, in that face: the menu bar and its menus, message boxes and Qt's folder chooser. The
// system's own font for a language without one. Needs the application object; windows built before keep
// their fonts.
void UseLanguageFace(const QString& language);

// A text in the player's language (one the game translates, or a name the player types): face at pixels,
// in the face of the last UseLanguageFace where the language has one.
QFont TextFont(const char* face, int pixels, bool bold = false);

// The main window's fonts. The design's English captions and the digits keep their faces in every language.
inline QFont WindowFont() { return MakeFont(PGothicFace, 12); }
inline QFont MessageFont() { return MakeFont(PGothicFace, 37, true); }
inline QFont WaitFont() { return MakeFont(PGothicFace, 16); }
inline QFont DigitsFont() { return MakeFont(GothicFace, 16); }
inline QFont SmallDigitsFont() { return MakeFont(GothicFace, 13); }
inline QFont NameFont() { return TextFont(PGothicFace, 12); }
// The dialogs' own font, for their translated texts and the folder's path.
inline QFont DialogFont() { return TextFont(DialogFace, 11); }

}  // namespace kobaltix
