// Choosing the player's language and installing the game's and Qt's translations for it.
#include "Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace kobaltix {

namespace {

// Where qt_add_translations puts the compiled translations among the program's resources.
const QString TranslationFolder = QStringLiteral(":/i18n");
const QString TranslationPrefix = QStringLiteral("kobaltix_");

QString Chosen = QString::fromLatin1(SourceLanguage);
QPointer<QTranslator> GameTranslator;
QPointer<QTranslator> QtTranslator;

// The language code of a UI language entry: "ja" of "ja-JP", "pt" of "pt_BR", "c" of "C".
QString LanguageCode(const QString& entry) {
  return entry.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

// Replaces the installed translator held in slot by one loaded from file in folder; no translator when the
// file cannot be loaded.
void Replace(QPointer<QTranslator>& slot, const QString& file, const QString& folder) {
  if (slot) {
    QCoreApplication::removeTranslator(slot);
    delete slot;
  }
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(file, folder)) {
    QCoreApplication::installTranslator(translator);
    slot = translator;
  } else {
    delete translator;
  }
}

}  // namespace

QStringList GameLanguages() {
  QStringList languages;
  const QStringList files =
      QDir(TranslationFolder).entryList({TranslationPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
  for (const QString& file : files) languages.append(file.mid(TranslationPrefix.size()).chopped(3));
  return languages;
}

QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& available) {
  for (const QString& entry : uiLanguages) {
    const QString code = LanguageCode(entry);
    if (available.contains(code, Qt::CaseInsensitive)) return code;
  }
  return QString::fromLatin1(SourceLanguage);
}

void UseLanguage(const QString& language) {
  Replace(GameTranslator, TranslationPrefix + language, TranslationFolder);
  // Qt's own texts: the folder chooser, the message box's buttons, a text box's context menu.
  Replace(QtTranslator, QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  Chosen = language;
}

void UseSystemLanguage() { UseLanguage(ChooseLanguage(QLocale::system().uiLanguages(), GameLanguages())); }

QString CurrentLanguage() { return Chosen; }

QString HelpPageOfLanguage() {
  // A translation's file name, not a text: a language without a page of its own keeps the English one.
  //: The file name of this language's help page in the game's help/ folder (help-en.htm if it has none).
  return QCoreApplication::translate("HelpPage", "help-en.htm");
}

}  // namespace kobaltix
