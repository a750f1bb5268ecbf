// The window's named fonts and the face substitutions that map their Windows faces onto Debian's fonts.
#pragma once

#include <QFont>

namespace kobaltix {

// Face names the windows ask for.
inline constexpr const char* PGothicFace = "ＭＳ Ｐゴシック";  // proportional; IPAPGothic on this platform
inline constexpr const char* GothicFace = "ＭＳ ゴシック";     // fixed pitch; IPAGothic
inline constexpr const char* DialogFace = "Tahoma";            // DejaVu Sans

// Registers the substitutions above once; call before any window is built.
void RegisterFontSubstitutions();

// face at a character height of pixels (the em height), regular unless bold.
QFont MakeFont(const char* face, int pixels, bool bold = false);

// The main window's fonts.
inline QFont WindowFont() { return MakeFont(PGothicFace, 12); }
inline QFont MessageFont() { return MakeFont(PGothicFace, 37, true); }
inline QFont WaitFont() { return MakeFont(PGothicFace, 16); }
inline QFont DigitsFont() { return MakeFont(GothicFace, 16); }
inline QFont SmallDigitsFont() { return MakeFont(GothicFace, 13); }
inline QFont NameFont() { return MakeFont(PGothicFace, 12); }
// The dialogs' own font.
inline QFont DialogFont() { return MakeFont(DialogFace, 11); }

}  // namespace kobaltix
