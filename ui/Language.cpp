// Choosing the player's language and installing the game's and Qt's translations for it.
#include "Language.h"

#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>

#include "Fonts.h"

namespace kobaltix {

namespace {

// Where qt_add_translations puts the compiled translations among the program's resources.
const QString TranslationFolder = QStringLiteral(":/i18n");
const QString TranslationPrefix = QStringLiteral("kobaltix_");

QString Chosen = QString::fromLatin1(SourceLanguage);
QPointer<QTranslator> GameTranslator;
QPointer<QTranslator> QtTranslator;

// A UI language entry's parts: "zh-Hant-TW" is zh, Hant, TW; "pt_BR" is pt and BR; "C" is c alone.
struct LanguageTag {
  QString Language;
  QString Script;
  QString Region;
};

// A script is four letters and comes before the region; a region is two letters or three digits ("es-419").
const QRegularExpression ScriptPart(QStringLiteral("^[A-Za-z]{4}$"));
const QRegularExpression RegionPart(QStringLiteral("^([A-Za-z]{2}|[0-9]{3})$"));

LanguageTag ParseTag(const QString& entry) {
  // A locale name may carry an encoding or a modifier ("de_DE.UTF-8", "sr_RS@latin"); neither names a language.
  const QString name = entry.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
  const QStringList parts = name.split(QRegularExpression(QStringLiteral("[-_]")));
  LanguageTag tag{parts.value(0).toLower(), {}, {}};
  for (qsizetype i = 1; i < parts.size() && tag.Region.isEmpty(); ++i) {
    if (tag.Script.isEmpty() && ScriptPart.match(parts[i]).hasMatch()) {
      tag.Script = parts[i].left(1).toUpper() + parts[i].mid(1).toLower();
    } else if (RegionPart.match(parts[i]).hasMatch()) {
      tag.Region = parts[i].toUpper();
    }
  }
  return tag;
}

// Chinese is written in traditional characters in Taiwan and Hong Kong, in simplified ones on the mainland and in
// Singapore; the script, where an entry names one, says it outright.
const std::pair<const char*, const char*> ChineseForms[] = {
    {"Hant", "zh_TW"}, {"Hans", "zh_CN"}, {"TW", "zh_TW"}, {"HK", "zh_TW"}, {"CN", "zh_CN"}, {"SG", "zh_CN"},
};

// The name of the translation made for tag's language as written in its region or script ("pt_BR", "zh_TW"),
// or empty when it names neither.
QString RegionalTranslation(const LanguageTag& tag) {
  if (tag.Language == QStringLiteral("zh")) {
    for (const QString& form : {tag.Script, tag.Region}) {
      for (const auto& [name, translation] : ChineseForms)
        if (!form.isEmpty() && form == QLatin1String(name)) return QString::fromLatin1(translation);
    }
    return {};
  }
  return tag.Region.isEmpty() ? QString() : tag.Language + QLatin1Char('_') + tag.Region;
}

// The entry of available named name without regard to case, or empty.
QString Available(const QStringList& available, const QString& name) {
  if (name.isEmpty()) return {};
  for (const QString& language : available)
    if (language.compare(name, Qt::CaseInsensitive) == 0) return language;
  return {};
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
    const LanguageTag tag = ParseTag(entry);
    if (QString chosen = Available(available, RegionalTranslation(tag)); !chosen.isEmpty()) return chosen;
    if (QString chosen = Available(available, tag.Language); !chosen.isEmpty()) return chosen;
  }
  return QString::fromLatin1(SourceLanguage);
}

void UseLanguage(const QString& language) {
  Replace(GameTranslator, TranslationPrefix + language, TranslationFolder);
  // Qt's own texts: the folder chooser, the message box's buttons, a text box's context menu.
  Replace(QtTranslator, QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  UseLanguageFace(language);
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
