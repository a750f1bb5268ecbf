// The player's language: chosen once at start from the system's UI languages, and the translators for it.
#pragma once

#include <QString>
#include <QStringList>

namespace kobaltix {

// The language of the texts as written in the source: what the game speaks when the system names no
// language that it has (and in the C and POSIX locales).
inline constexpr const char* SourceLanguage = "en";

// The languages the game has, each by the name of its translation: an ISO 639 code ("en", "ja", "de"), with the
// region where the game has a translation for one region or script of it ("pt_BR", "zh_CN", "zh_TW").
QStringList GameLanguages();

// The language of available for the first of uiLanguages (as QLocale::uiLanguages gives them: "ja-JP",
// "zh-Hant-HK", "de", "C", …) that it has, without regard to case: for each entry in order, first the
// translation for its language in its region or script ("pt-BR" is pt_BR; "zh-TW", "zh-HK" and "zh-Hant" are
// zh_TW; "zh-CN", "zh-SG" and "zh-Hans" are zh_CN), then the one for its language alone ("de-AT" is de, and
// "pt-PT" none while the game has only pt_BR). SourceLanguage when no entry has one.
QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& available);

// Installs the game's translation for language (one of GameLanguages) and Qt's own translation of it where
// the system has one, replacing those of an earlier call, and takes the language's face (UseLanguageFace).
// Windows built before keep their texts, so call it before the first window. Needs the application object.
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
