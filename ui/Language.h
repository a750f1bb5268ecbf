// The player's language: chosen once at start from the system's UI languages, and the translators for it.
#pragma once

#include <QString>
#include <QStringList>

namespace kobaltix {

// The language of the texts as written in the source: what the game speaks when the system names no
// language that it has (and in the C and POSIX locales).
inline constexpr const char* SourceLanguage = "en";

// The languages the game has, by ISO 639 code ("en", "ja", …): one for each translation built into it.
QStringList GameLanguages();

// The first of uiLanguages (as QLocale::uiLanguages gives them: "ja-JP", "de", "C", …) whose language is in
// available, compared by the code before any "-" or "_" without regard to case; SourceLanguage when none is.
QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& available);

// Installs the game's translation for language (one of GameLanguages) and Qt's own translation of it where
// the system has one, replacing those of an earlier call. Windows built before keep their texts, so call it
// before the first window. Needs the application object.
void UseLanguage(const QString& language);

// The language chosen from the system: ChooseLanguage(QLocale::system().uiLanguages(), GameLanguages()),
// then UseLanguage. Reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG as Qt does; nothing is stored.
void UseSystemLanguage();

// The language of the last UseLanguage; SourceLanguage before any.
QString CurrentLanguage();

// The file name, in the help folder, of the help page in the player's language: "help-en.htm" in English,
// "help.htm" (the page as the game first had it) in Japanese. Each translation names its page.
QString HelpPageOfLanguage();

}  // namespace kobaltix
