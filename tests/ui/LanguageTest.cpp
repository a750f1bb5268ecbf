// The game in its languages: the choice from the system's languages, every text of the four windows in
// Japanese (as the game first had them) and in English, the design's English kept in every language, the menus'
// access keys, the help page of each, texts that fit their controls and glyphs that their language's face
// holds, translations kept to the game's own captions, and one settings file whatever the language.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTranslator>
#include <QUrl>
#include <QXmlStreamReader>

#include "AboutDialog.h"
#include "ClickLabel.h"
#include "FolderDialog.h"
#include "Fonts.h"
#include "HighScoreDialog.h"
#include "Language.h"
#include "MainWindow.h"
#include "OpenDocument.h"
#include "UiTestSupport.h"
#include "WindowControls.h"
#include "Windows.h"
#include "Zoom.h"

namespace kobaltix::testing {
namespace {

// One fixed text of the game: where it is shown, as the game first had it (Japanese) and in English.
struct GameText {
  const char* Place;
  const char* Japanese;
  const char* English;
};

// Every fixed text of the four windows and the menu. The ranking columns, the best times' columns, the folder
// text box, the name entry and the maker's address show data, not texts of the game.
const GameText Texts[] = {
    {"main window", "15パズル Zintaru", "15 Puzzle Zintaru"},
    {"folder dialog", "フォルダ選択", "Choose Folder"},
    {"high-score dialog", "ハイスコア", "High Scores"},
    {"version dialog", "バージョン情報", "About"},
    {"Game menu", "ゲーム(&G)", "&Game"},
    {"Back to Title", "タイトルへ戻る(&T)", "Back to &Title"},
    {"Exit", "終了(&X)", "E&xit"},
    {"Choose Folder", "設定(&C)", "&Choose Folder…"},
    {"High Scores", "ハイスコア(&R)", "High Sco&res"},
    {"View menu", "表示(&V)", "&View"},
    {"Zoom In", "拡大(&I)", "Zoom &In"},
    {"Zoom Out", "縮小(&O)", "Zoom &Out"},
    {"Actual Size", "実際のサイズ(&A)", "&Actual Size"},
    {"Full Screen", "全画面表示(&F)", "&Full Screen"},
    {"Help menu", "ヘルプ(&H)", "&Help"},
    {"Contents", "目次(&C)", "&Contents"},
    {"About", "バージョン情報(&A)", "&About"},
    {"Message", "Game Over", "Game Over"},
    {"HintButton", "Hint", "Hint"},
    {"WaitMessage", "WAIT A MINUTES...", "WAIT A MINUTES..."},
    {"StageModeButton", "Stage Mode", "Stage Mode"},
    {"TimeShockModeButton", "Time Shock Mode", "Time Shock Mode"},
    {"FreeModeButton", "Free Mode", "Free Mode"},
    {"QuitButton", "Quit", "Quit"},
    {"NextButton", "Next", "Next"},
    {"StageCaption", "Stage", "Stage"},
    {"StageValue", "Free Mode", "Free Mode"},
    {"ClockCaption", "Time Limit", "Time Limit"},
    {"ClockValue", "99:99", "99:99"},
    {"ClockTenths", ".9", ".9"},
    {"ScoreCaption", "Score", "Score"},
    {"ScoreValue", "999,999", "999,999"},
    {"FreeSettings", "Setting", "Setting"},
    {"SepiaCheck", "Sepia", "Sepia"},
    {"Grid3Button", "3×3", "3×3"},
    {"Grid4Button", "4×4", "4×4"},
    {"Grid5Button", "5×5", "5×5"},
    {"FolderButton", "画像フォルダ設定", "Set Picture Folder"},
    {"NameEntry", "NameEntry", "NameEntry"},
    {"NameOkButton", "OK", "OK"},
    {"FolderLabel", "画像フォルダ", "Picture folder"},
    {"BrowseButton", "参照", "Browse"},
    {"OkButton", "OK", "OK"},
    {"CancelButton", "Cancel", "Cancel"},
    {"TimeShockHeading", "Time Shock Mode Ranking", "Time Shock Mode Ranking"},
    {"StageHeading", "Stage Mode Ranking", "Stage Mode Ranking"},
    {"FreeModeHeading", "Free Mode Best Times", "Free Mode Best Times"},
    {"ranking CloseButton", "Close", "Close"},
    {"VersionLabel", "Ver.1.0.0", "Ver.1.0.0"},
    {"AuthorLabel", "Kobaltix team", "Kobaltix team"},
    {"version CloseButton", "Close", "Close"},
};

// The menu's access keys in English and Japanese: the same letters in both.
const std::pair<const char*, char> AccessKeys[] = {
    {"Game menu", 'G'}, {"Back to Title", 'T'}, {"Exit", 'X'},        {"Choose Folder", 'C'}, {"High Scores", 'R'},
    {"Help menu", 'H'}, {"Contents", 'C'},      {"About", 'A'},       {"View menu", 'V'},     {"Zoom In", 'I'},
    {"Zoom Out", 'O'},  {"Actual Size", 'A'},   {"Full Screen", 'F'},
};

// The object that shows each place of Texts in the running game's windows.
std::map<std::string, QObject*> TextPlaces() {
  QWidget& folder = DialogOf<FolderDialog>();
  QWidget& ranking = DialogOf<HighScoreDialog>();
  QWidget& version = DialogOf<AboutDialog>();
  std::map<std::string, QObject*> places = {
      {"main window", &Window()},
      {"folder dialog", &folder},
      {"high-score dialog", &ranking},
      {"version dialog", &version},
      {"Game menu", Find<QMenu>("GameMenu")->menuAction()},
      {"Back to Title", Find<QAction>("ReturnToTitleItem")},
      {"Exit", Find<QAction>("ExitItem")},
      {"Choose Folder", Find<QAction>("FolderItem")},
      {"High Scores", Find<QAction>("HighScoresItem")},
      {"View menu", Find<QMenu>("ViewMenu")->menuAction()},
      {"Zoom In", Find<QAction>("ZoomInItem")},
      {"Zoom Out", Find<QAction>("ZoomOutItem")},
      {"Actual Size", Find<QAction>("ActualSizeItem")},
      {"Full Screen", Find<QAction>("FullScreenItem")},
      {"Help menu", Find<QMenu>("HelpMenu")->menuAction()},
      {"Contents", Find<QAction>("HelpContentsItem")},
      {"About", Find<QAction>("AboutItem")},
      {"FolderLabel", Find<QLabel>(folder, "FolderLabel")},
      {"BrowseButton", Find<QPushButton>(folder, "BrowseButton")},
      {"OkButton", Find<QPushButton>(folder, "OkButton")},
      {"CancelButton", Find<QPushButton>(folder, "CancelButton")},
      {"TimeShockHeading", Find<QLabel>(ranking, "TimeShockHeading")},
      {"StageHeading", Find<QLabel>(ranking, "StageHeading")},
      {"FreeModeHeading", Find<QLabel>(ranking, "FreeModeHeading")},
      {"ranking CloseButton", Find<QPushButton>(ranking, "CloseButton")},
      {"VersionLabel", Find<QLabel>(version, "VersionLabel")},
      {"AuthorLabel", Find<QLabel>(version, "AuthorLabel")},
      {"version CloseButton", Find<QPushButton>(version, "CloseButton")},
  };
  // The main window's controls, by the names the window gives them.
  for (const char* name :
       {"Message",     "HintButton",   "WaitMessage",  "StageModeButton", "TimeShockModeButton", "FreeModeButton",
        "QuitButton",  "NextButton",   "StageCaption", "StageValue",      "ClockCaption",        "ClockValue",
        "ClockTenths", "ScoreCaption", "ScoreValue",   "FreeSettings",    "SepiaCheck",          "Grid3Button",
        "Grid4Button", "Grid5Button",  "FolderButton", "NameEntry",       "NameOkButton"}) {
    places[name] = Find<QWidget>(name);
  }
  return places;
}

QString ShownText(QObject* place) {
  if (auto* action = qobject_cast<QAction*>(place)) return action->text();
  if (auto* label = qobject_cast<QLabel*>(place)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(place)) return button->text();
  if (auto* box = qobject_cast<QGroupBox*>(place)) return box->title();
  if (auto* window = qobject_cast<QWidget*>(place)) return window->windowTitle();
  return {};
}

bool IsJapanese(const QString& language) { return language == QStringLiteral("ja"); }

// Every text of the running game's windows and menu, and the menu's access keys, in language (Japanese or
// English).
void ExpectWindowTexts(const QString& language) {
  const std::map<std::string, QObject*> places = TextPlaces();
  for (const GameText& text : Texts) {
    EXPECT_EQ(ShownText(places.at(text.Place)), QString::fromUtf8(IsJapanese(language) ? text.Japanese : text.English))
        << text.Place << " in " << language.toStdString();
  }
  for (const auto& [place, key] : AccessKeys) {
    EXPECT_EQ(QKeySequence::mnemonic(ShownText(places.at(place))), QKeySequence(Qt::ALT | Qt::Key(key)))
        << place << " in " << language.toStdString();
  }
}

// The languages the game has: those of ui/translations.
const char* const Languages[] = {"de", "en", "es", "fr", "it", "ja", "ko", "pl", "pt_BR", "ru", "zh_CN", "zh_TW"};

// Places of Texts that show the design's own English or data in every language, in the design's faces: the
// in-game captions, the mode buttons, Quit, Setting, Sepia, NameEntry, the wait label and the ranking
// headings; the digits, the grid sizes and the author's name.
const char* const DesignsOwnPlaces[] = {
    "Message",        "HintButton",       "WaitMessage",  "StageModeButton", "TimeShockModeButton",
    "FreeModeButton", "QuitButton",       "NextButton",   "StageCaption",    "StageValue",
    "ClockCaption",   "ClockValue",       "ClockTenths",  "ScoreCaption",    "ScoreValue",
    "FreeSettings",   "SepiaCheck",       "Grid3Button",  "Grid4Button",     "Grid5Button",
    "NameEntry",      "TimeShockHeading", "StageHeading", "FreeModeHeading", "AuthorLabel"};

bool IsDesignsOwn(const std::string& place) {
  return std::any_of(std::begin(DesignsOwnPlaces), std::end(DesignsOwnPlaces),
                     [&](const char* own) { return place == own; });
}

// Every caption the game sets while it runs, in the design's English.
const std::pair<GameCaption, const char*> RunningCaptions[] = {{GameCaption::Ready, "Ready"},
                                                               {GameCaption::GameOver, "Game Over"},
                                                               {GameCaption::Hint, "Hint"},
                                                               {GameCaption::Next, "Next"},
                                                               {GameCaption::Start, "Start"},
                                                               {GameCaption::Stage, "Stage"},
                                                               {GameCaption::TimeLimit, "Time Limit"},
                                                               {GameCaption::Time, "Time"},
                                                               {GameCaption::Score, "Score"},
                                                               {GameCaption::FreeMode, "Free Mode"},
                                                               {GameCaption::Best, "Best"},
                                                               {GameCaption::NewRecord, "New Record"},
                                                               {GameCaption::Pause, "Pause"}};
static_assert(std::size(RunningCaptions) == GameCaptionCount, "every caption has its English here");

// The languages the game has, each as its own test.
class InEachLanguage : public ::testing::TestWithParam<const char*> {
 protected:
  QString Language() const { return QString::fromLatin1(GetParam()); }
  bool Japanese() const { return IsJapanese(Language()); }
};

INSTANTIATE_TEST_SUITE_P(Languages, InEachLanguage, ::testing::ValuesIn(Languages));

// The two languages the design's texts were written in.
class InTheDesignsLanguages : public InEachLanguage {};

INSTANTIATE_TEST_SUITE_P(Languages, InTheDesignsLanguages, ::testing::Values("ja", "en"));

TEST_P(InTheDesignsLanguages, EveryTextOfTheWindowsTheMenuAndTheFolderChooser) {
  SpokenLanguage spoken(Language());
  GameFolder folder;
  RunningGame run(folder);
  ExpectWindowTexts(Language());
  // Each submenu: an item, a separator line, an item.
  for (QMenu* menu : {Find<QMenu>("GameMenu"), Find<QMenu>("HelpMenu")}) {
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
  }

  Find<QAction>("FolderItem")->trigger();
  FolderBrowserAnswer cancel{QString()};
  QTest::mouseClick(Find<QPushButton>(DialogOf<FolderDialog>(), "BrowseButton"), Qt::LeftButton);
  ASSERT_TRUE(cancel.Answered);
  EXPECT_EQ(cancel.Caption,
            Japanese() ? QStringLiteral("画像フォルダを選択") : QStringLiteral("Choose Picture Folder"));
}

TEST_P(InEachLanguage, TheDesignsEnglishAndTheDataStayAsTheyAre) {
  SpokenLanguage spoken(Language());
  GameFolder folder;
  RunningGame run(folder);
  const std::map<std::string, QObject*> places = TextPlaces();
  for (const GameText& text : Texts) {
    if (IsDesignsOwn(text.Place)) {
      EXPECT_EQ(ShownText(places.at(text.Place)).toStdString(), text.English) << text.Place;
    }
  }
  for (const auto& [caption, english] : RunningCaptions) EXPECT_EQ(CaptionText(caption), QString::fromUtf8(english));
}

// The words that the game shares with Qt's own translation (the folder chooser's, the message box's): the
// Help menu and the folder dialog's OK.
TEST_P(InEachLanguage, TheGameSaysHelpAndOkAsQtDoes) {
  SpokenLanguage spoken(Language());
  GameFolder folder;
  RunningGame run(folder);
  // Qt marks its own access keys, which may differ: "A&juda" for the game's "&Ajuda".
  const auto unmarked = [](QString text) { return text.remove(QLatin1Char('&')); };
  EXPECT_EQ(unmarked(Find<QMenu>("HelpMenu")->title()), unmarked(QCoreApplication::translate("QWizard", "&Help")));
  EXPECT_EQ(Find<QPushButton>(DialogOf<FolderDialog>(), "OkButton")->text(),
            QCoreApplication::translate("QPlatformTheme", "OK"));
}

// The items of a menu, each with a key of its own: Alt and the key chooses it, whatever the language.
TEST_P(InEachLanguage, EachMenuItemHasAnAccessKeyOfItsOwnInItsMenu) {
  SpokenLanguage spoken(Language());
  GameFolder folder;
  RunningGame run(folder);
  for (const QWidget* menu : {static_cast<QWidget*>(Window().menuBar()), static_cast<QWidget*>(Find<QMenu>("GameMenu")),
                              static_cast<QWidget*>(Find<QMenu>("HelpMenu"))}) {
    std::vector<QKeySequence> keys;
    for (const QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      const QKeySequence key = QKeySequence::mnemonic(action->text());
      EXPECT_FALSE(key.isEmpty()) << action->text().toStdString();
      EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << action->text().toStdString();
      keys.push_back(key);
    }
  }
}

// The game folder, the current folder, with the game's own help pages.
TEST_P(InEachLanguage, HelpContentsOpensThePageOfTheLanguage) {
  SpokenLanguage spoken(Language());
  GameFolder folder;
  folder.MakeFolder(QStringLiteral("help"));
  const QDir help(QStringLiteral(KOBALTIX_HELP_DIR));
  for (const QString& page : help.entryList({QStringLiteral("*.htm")}, QDir::Files)) {
    ASSERT_TRUE(QFile::copy(help.filePath(page), folder.Path(QStringLiteral("help/") + page)));
  }
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.Path(QString())));
  std::vector<QUrl> opened;
  SetDocumentOpener([&](const QUrl& url) { opened.push_back(url); });
  {
    RunningGame run(folder);
    Find<QAction>("HelpContentsItem")->trigger();
  }
  SetDocumentOpener({});
  QDir::setCurrent(previous);
  ASSERT_EQ(opened.size(), 1u);
  // Japanese keeps the page the game first had; every other language has a page of its own.
  const QString name = Japanese() ? QStringLiteral("help.htm") : QStringLiteral("help-%1.htm").arg(Language());
  const QString page = folder.Path(QStringLiteral("help/") + name);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(QDir(page).absolutePath()));
  // The page is written in the language: not the Japanese page's English part, which a browser given the bare
  // file opens at its top.
  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString tag =
      QStringLiteral("<html lang=\"%1\">").arg(QString(Language()).replace(QLatin1Char('_'), QLatin1Char('-')));
  EXPECT_TRUE(file.readAll().contains(tag.toUtf8())) << tag.toStdString();
}

// The characters of text that font's own face lacks: with font merging off, QFontMetrics::inFont answers for
// that face alone, not for the faces Qt would draw the rest in. The access-key marks and the line breaks are not
// drawn.
QString MissingGlyphs(QFont font, const QString& text) {
  font.setStyleStrategy(QFont::NoFontMerging);
  const QFontMetrics metrics(font);
  QString missing;
  for (const char32_t character : QString(text).remove(QRegularExpression(QStringLiteral("&(?!&)"))).toUcs4()) {
    if (character != U'\n' && !metrics.inFontUcs4(character)) missing += QString::fromUcs4(&character, 1);
  }
  return missing;
}

// Every translation of the language's .ts file, as QXmlStreamReader reads it.
QStringList Translations(const QString& language) {
  QFile file(QStringLiteral(KOBALTIX_TRANSLATIONS_DIR "/kobaltix_%1.ts").arg(language));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  QXmlStreamReader reader(&file);
  QStringList translations;
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("translation"))
      translations.append(reader.readElementText());
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return translations;
}

// The font a widget or a menu item is drawn in: a menu item's is its menu's or the menu bar's.
QFont DrawingFont(QObject* place) {
  if (auto* action = qobject_cast<QAction*>(place)) {
    for (QObject* shown : action->associatedObjects())
      if (auto* widget = qobject_cast<QWidget*>(shown)) return widget->font();
  }
  return qobject_cast<QWidget*>(place)->font();
}

// The face that Qt found for font, in lower case as QFont::substitute gives it.
std::string FoundFace(const QFont& font) { return QFontInfo(font).family().toLower().toStdString(); }

TEST_P(InEachLanguage, EveryGlyphIsInTheFaceOfItsLanguage) {
  const QString face = LanguageFace(Language());
  if (!face.isEmpty() && !QFontDatabase::hasFamily(face)) {
    GTEST_SKIP() << face.toStdString() << " is not installed (package fonts-noto-cjk): the game draws "
                 << Language().toStdString() << " in the nearest installed face";
  }
  SpokenLanguage spoken(Language());
  RegisterFontSubstitutions();
  const std::string ownFace = face.toLower().toStdString();
  // Every translation in the faces that draw the language's texts: its own, else the window's and the dialogs'.
  // Japanese draws the kanji of its dialogs by IPA's faces where the dialog face lacks them, as it always did.
  std::vector<QFont> faces;
  if (!face.isEmpty())
    faces = {TextFont(PGothicFace, 12)};
  else if (Japanese())
    faces = {MakeFont(PGothicFace, 12)};
  else
    faces = {MakeFont(PGothicFace, 12), MakeFont(DialogFace, 11)};
  for (const QString& translation : Translations(Language())) {
    for (const QFont& font : faces) {
      EXPECT_EQ(MissingGlyphs(font, translation).toStdString(), "")
          << FoundFace(font) << ": " << translation.toStdString();
    }
  }
  // The menus, message boxes and the folder chooser take the application's font.
  if (!face.isEmpty()) {
    EXPECT_EQ(FoundFace(QApplication::font()), ownFace);
  }

  GameFolder folder;
  RunningGame run(folder);
  for (const auto& [place, object] : TextPlaces()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget != nullptr && widget->isWindow()) continue;  // the desktop draws the titles
    const QFont font = DrawingFont(object);
    const QString text = ShownText(object);
    // The language's own face for its texts, else the one the design asked for (after the substitutions); the
    // menus of a language without a face of its own are in the system's font, whatever it is.
    if (!face.isEmpty() && !IsDesignsOwn(place)) {
      EXPECT_EQ(FoundFace(font), ownFace) << place;
    } else if (widget != nullptr) {
      EXPECT_EQ(FoundFace(font), QFont::substitute(font.family()).toLower().toStdString()) << place;
    }
    if (!Japanese() || IsDesignsOwn(place)) {
      EXPECT_EQ(MissingGlyphs(font, text).toStdString(), "") << place << ": " << text.toStdString();
    }
  }
}

// A widget's style option as it paints with it: initStyleOption is protected, reached through a pointer to
// the widget's own member.
template <typename W, typename O>
O StyleOptionOf(const W& widget) {
  struct Open : W {
    using W::initStyleOption;
  };
  O option;
  void (W::*init)(O*) const = &Open::initStyleOption;
  (widget.*init)(&option);
  return option;
}

// Where a control lays out its text, in its own pixels, how it aligns it there, and the rectangle that its
// ink must keep to: a label's contents (its text laid out inside its margin and indent), a button's contents
// as its style gives them, a group box's title inside the box.
struct TextPlace {
  QRect Layout;
  int Flags = 0;
  QRect Contents;
};

std::optional<TextPlace> TextPlaceOf(QWidget* widget) {
  const QStyle* style = widget->style();
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    const int margin = label->margin();
    const Qt::Alignment align = label->alignment();
    QRect layout = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    if (const int indent = label->indent(); indent > 0) {
      if (align & Qt::AlignLeft) layout.setLeft(layout.left() + indent);
      if (align & Qt::AlignRight) layout.setRight(layout.right() - indent);
      if (align & Qt::AlignTop) layout.setTop(layout.top() + indent);
      if (align & Qt::AlignBottom) layout.setBottom(layout.bottom() - indent);
    }
    return TextPlace{layout, int(align), label->contentsRect()};
  }
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    const auto option = StyleOptionOf<QPushButton, QStyleOptionButton>(*button);
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return TextPlace{contents, Qt::AlignHCenter | Qt::AlignVCenter, contents};
  }
  if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
    const auto option = StyleOptionOf<QRadioButton, QStyleOptionButton>(*radio);
    const QRect contents = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    return TextPlace{contents, Qt::AlignLeft | Qt::AlignVCenter, contents};
  }
  if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    const auto option = StyleOptionOf<QCheckBox, QStyleOptionButton>(*check);
    const QRect contents = style->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    return TextPlace{contents, Qt::AlignLeft | Qt::AlignVCenter, contents};
  }
  if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    const auto option = StyleOptionOf<QGroupBox, QStyleOptionGroupBox>(*box);
    // The title lies on the frame's top line; nothing but the box's own edges cuts it.
    const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return TextPlace{title, Qt::AlignLeft | int(box->alignment()), box->rect()};
  }
  return std::nullopt;
}

// The pixels that text's ink covers when drawn in place: its tight bounding box set on the baseline of the
// line that the alignment lays out in the rectangle.
QRect InkOf(const QFontMetrics& metrics, const TextPlace& place, const QString& text) {
  const QRect line = metrics.boundingRect(place.Layout, place.Flags, text);
  return metrics.tightBoundingRect(text).translated(line.left(), line.top() + metrics.ascent());
}

// The width a widget needs to show its text whole, by its style's own measure with the style's margins and
// frame: the size hint; for a push button the style's size for its text alone, without the least width that
// styles give any push button with text (Fusion 80, Windows 75 pixels), which the game's narrow buttons
// (OK 43, Quit 44 wide) never had. Heights are the ink's: the styles' hints are taller than the designed
// controls, which show their texts whole.
int NeededWidth(QWidget* widget) {
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    return button->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, button).width();
  }
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->minimumSizeHint().width();
  return widget->sizeHint().width();
}

// The text a widget shows, whole in it: as wide as its style wants it, and its ink inside the place where it
// is drawn, in width and in height.
void ExpectShownWhole(QWidget* widget, const std::string& place) {
  const QString text = ShownText(widget);
  SCOPED_TRACE(place + ": " + text.toStdString());
  EXPECT_LE(NeededWidth(widget), widget->width());
  const std::optional<TextPlace> where = TextPlaceOf(widget);
  ASSERT_TRUE(where.has_value());
  const QRect ink = InkOf(widget->fontMetrics(), *where, text);
  const QRect& inside = where->Contents;
  EXPECT_TRUE(inside.contains(ink)) << "ink (" << ink.left() << ", " << ink.top() << ")–(" << ink.right() << ", "
                                    << ink.bottom() << ") outside (" << inside.left() << ", " << inside.top() << ")–("
                                    << inside.right() << ", " << inside.bottom() << ")";
}

// Every text of the running game's windows, and each caption the game sets while it runs, in its control.
void ExpectEveryTextFits() {
  const std::map<std::string, QObject*> places = TextPlaces();
  for (const GameText& text : Texts) {
    auto* widget = qobject_cast<QWidget*>(places.at(text.Place));
    if (widget == nullptr || widget->isWindow()) continue;  // menu items and window titles size themselves
    ExpectShownWhole(widget, text.Place);
    // Labels sized to their text stay inside their window.
    EXPECT_LE(widget->mapTo(widget->window(), QPoint(widget->width(), 0)).x(), widget->window()->width()) << text.Place;
  }

  // The captions the game sets while it runs, in their controls.
  WindowControls controls(*Find<QTimer>("GameTimer"));
  const std::tuple<ControlId, const char*, GameCaption> captions[] = {
      {ControlId::Message, "Message", GameCaption::Ready},
      {ControlId::Message, "Message", GameCaption::GameOver},
      {ControlId::Message, "Message", GameCaption::NewRecord},
      {ControlId::Message, "Message", GameCaption::Pause},
      {ControlId::NextButton, "NextButton", GameCaption::Next},
      {ControlId::NextButton, "NextButton", GameCaption::Start},
      {ControlId::StageCaption, "StageCaption", GameCaption::Stage},
      {ControlId::StageCaption, "StageCaption", GameCaption::FreeMode},
      {ControlId::StageValue, "StageValue", GameCaption::FreeMode},
      {ControlId::ClockCaption, "ClockCaption", GameCaption::TimeLimit},
      {ControlId::ClockCaption, "ClockCaption", GameCaption::Time},
      {ControlId::ScoreCaption, "ScoreCaption", GameCaption::Score},
      {ControlId::ScoreCaption, "ScoreCaption", GameCaption::Best},
      {ControlId::HintButton, "HintButton", GameCaption::Hint},
  };
  for (const auto& [id, place, caption] : captions) {
    auto* widget = qobject_cast<QWidget*>(places.at(place));
    controls.Bind(id, widget);
    controls.SetCaption(id, caption);
    ExpectShownWhole(widget, place);
  }
  // Free Mode's longest best, in the Score group.
  controls.Bind(ControlId::ScoreValue, qobject_cast<QWidget*>(places.at("ScoreValue")));
  controls.SetText(ControlId::ScoreValue, "60:00.0");
  ExpectShownWhole(qobject_cast<QWidget*>(places.at("ScoreValue")), "ScoreValue");
  // The title screen's word on a folder without pictures, its path shortened to fit.
  ASSERT_FALSE(Find<QLabel>("NoPicturesMessage")->isHidden());
  ExpectShownWhole(Find<QLabel>("NoPicturesMessage"), "NoPicturesMessage");

  // Every menu of the bar lies on the bar, none pushed into its overflow.
  QMenuBar* bar = Window().menuBar();
  for (QAction* action : bar->actions()) {
    const QRect place = bar->actionGeometry(action);
    EXPECT_FALSE(place.isEmpty()) << action->text().toStdString();
    EXPECT_TRUE(bar->rect().contains(place)) << action->text().toStdString();
  }
}

// A picture folder far longer than the title screen is wide, and missing: the title screen says so.
void NameAMissingLongFolder(GameFolder& folder) {
  const std::string deep =
      folder.AppDir() + QString(QStringLiteral("a folder with a long name/")).repeated(12).toStdString();
  folder.WriteFile(QStringLiteral("Kobaltix.ini"), ("[Folder]\npict=" + deep + "\n").c_str());
}

// Every language the game has, a third one too. Run again on a screen of twice the density
// (QT_SCALE_FACTOR=2) by the test suite.
TEST(TextFit, EveryTextOfEveryLanguageFitsItsControl) {
  for (const QString& language : GameLanguages()) {
    SCOPED_TRACE(language.toStdString());
    SpokenLanguage spoken(language);
    GameFolder folder;
    NameAMissingLongFolder(folder);
    RunningGame run(folder);
    RecordProperty("device_pixel_ratio", QString::number(Window().devicePixelRatioF()).toStdString());
    ExpectEveryTextFits();
  }
}

// The same at every step of the zoom, the texts drawn at the zoomed fonts in the zoomed controls, the menu bar
// included. Run again on a screen of twice the density by the test suite.
TEST(TextFit, EveryTextOfEveryLanguageFitsItsControlAtEveryZoom) {
  for (const QString& language : GameLanguages()) {
    SpokenLanguage spoken(language);
    GameFolder folder;
    NameAMissingLongFolder(folder);
    RunningGame run(folder);
    for (int zoom : ZoomSteps) {
      SCOPED_TRACE(language.toStdString() + " at " + std::to_string(zoom) + " %");
      Window().ZoomTo(zoom);
      ASSERT_EQ(Window().Zoom(), zoom);
      ExpectEveryTextFits();
    }
  }
}

// Every widget of the four windows that shows a text is in Texts, or shows data.
TEST(WindowTexts, EveryShownTextIsListed) {
  GameFolder folder;
  RunningGame run(folder);
  std::map<QObject*, std::string> listed;
  for (const auto& [place, object] : TextPlaces()) listed[object] = place;
  const QWidget& ranking = DialogOf<HighScoreDialog>();
  const QObject* data[] = {Find<QLabel>(ranking, "TimeShockPlaces"), Find<QLabel>(ranking, "TimeShockNames"),
                           Find<QLabel>(ranking, "TimeShockScores"), Find<QLabel>(ranking, "StagePlaces"),
                           Find<QLabel>(ranking, "StageNames"), Find<QLabel>(ranking, "StageScores"),
                           Find<QLabel>(ranking, "FreeModeGrids"), Find<QLabel>(ranking, "FreeModeTimes"),
                           Find<QLabel>(ranking, "FreeModeDays"),
                           Find<ClickLabel>(DialogOf<AboutDialog>(), "MakerLink"),
                           // Its text names the picture folder; the test of the title screen's notices reads it.
                           Find<QLabel>("NoPicturesMessage")};
  // The dialogs are the main window's children: one search finds the controls of all four windows.
  for (QWidget* widget : Window().findChildren<QWidget*>()) {
    if (std::find(std::begin(data), std::end(data), widget) != std::end(data)) continue;
    const bool showsText = qobject_cast<QLabel*>(widget) != nullptr ||
                           qobject_cast<QAbstractButton*>(widget) != nullptr ||
                           qobject_cast<QGroupBox*>(widget) != nullptr;
    // Pictures (the logos) and the menu bar's overflow button show no text.
    if (showsText && !ShownText(widget).isEmpty()) {
      EXPECT_TRUE(listed.count(widget)) << ShownText(widget).toStdString();
    }
  }
  for (QAction* action : Window().menuBar()->actions() + Find<QMenu>("GameMenu")->actions() +
                             Find<QMenu>("ViewMenu")->actions() + Find<QMenu>("HelpMenu")->actions()) {
    if (!action->isSeparator()) {
      EXPECT_TRUE(listed.count(action)) << action->text().toStdString();
    }
  }
}

TEST(Language, TheGameHasItsTwelveLanguages) {
  QStringList expected;
  for (const char* language : Languages) expected.append(QString::fromLatin1(language));
  EXPECT_EQ(GameLanguages(), expected);
}

// The system's UI languages in order, as QLocale::uiLanguages gives them for LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG, and the language chosen.
struct Choice {
  QStringList System;
  const char* Chosen;
};

TEST(Language, TheFirstSystemLanguageTheGameHasIsChosenAndEnglishOtherwise) {
  const QStringList game = {QStringLiteral("en"), QStringLiteral("ja")};
  const Choice choices[] = {
      {{"ja-JP", "ja"}, "ja"},
      {{"en-US", "en"}, "en"},
      {{"en-GB", "en"}, "en"},
      {{"de-DE", "de"}, "en"},                 // a language the game does not have
      {{"de-DE", "de", "ja-JP", "ja"}, "ja"},  // LANGUAGE=de:ja
      {{"fr", "en", "ja"}, "en"},              // LANGUAGE=fr:en:ja
      {{"ja_JP"}, "ja"},                       // written with an underscore
      {{"JA-jp"}, "ja"},                       // in any letter case
      {{"C"}, "en"},                           // the C and POSIX locales
      {{"POSIX"}, "en"},
      {{}, "en"},
      {{""}, "en"},
  };
  for (const Choice& choice : choices) {
    EXPECT_EQ(ChooseLanguage(choice.System, game), QString::fromLatin1(choice.Chosen))
        << choice.System.join(QLatin1Char(' ')).toStdString();
  }
  // A third language is one more translation.
  EXPECT_EQ(ChooseLanguage({QStringLiteral("pt-BR"), QStringLiteral("pt")}, game + QStringList{"pt"}),
            QStringLiteral("pt"));
}

// Translations for a region or script beside those for a language alone: the twelve the game has.
TEST(Language, ARegionOrScriptOfTheLanguageComesBeforeTheLanguageAlone) {
  const QStringList game = {"de", "en", "es", "fr", "it", "ja", "ko", "pl", "pt_BR", "ru", "zh_CN", "zh_TW"};
  const Choice choices[] = {
      {{"pt-BR", "pt-Latn-BR", "pt"}, "pt_BR"},  // LANG=pt_BR.UTF-8, as Qt lists it
      {{"pt_BR"}, "pt_BR"},
      {{"PT-br"}, "pt_BR"},
      {{"pt-PT", "pt-Latn-PT"}, "en"},  // no European Portuguese: not the Brazilian one
      {{"pt-PT", "pt-Latn-PT", "es-ES", "es"}, "es"},
      {{"pt"}, "en"},                            // a language alone names no region
      {{"pt", "pt-Latn-BR", "pt-BR"}, "pt_BR"},  // LANGUAGE=pt: Qt adds the likely region
      {{"zh-TW", "zh-Hant-TW"}, "zh_TW"},
      {{"zh-HK", "zh-Hant-HK"}, "zh_TW"},
      {{"zh-HK"}, "zh_TW"},
      {{"zh-Hant"}, "zh_TW"},
      {{"zh-MO", "zh-Hant-MO"}, "zh_TW"},  // Macau, by its script
      {{"zh-CN", "zh-Hans-CN", "zh"}, "zh_CN"},
      {{"zh-SG", "zh-Hans-SG"}, "zh_CN"},
      {{"zh-SG"}, "zh_CN"},
      {{"zh-Hans"}, "zh_CN"},
      {{"zh-Hans-TW"}, "zh_CN"},  // the script says more than the region
      {{"zh_TW.UTF-8"}, "zh_TW"},
      {{"zh"}, "en"},
      {{"zh", "zh-Hans-CN", "zh-CN"}, "zh_CN"},  // LANGUAGE=zh
      {{"de-AT", "de-Latn-AT"}, "de"},           // the language alone
      {{"de-CH"}, "de"},
      {{"fr-CA", "fr"}, "fr"},
      {{"es-419"}, "es"},
      {{"ko-KR", "ko-Kore-KR", "ko"}, "ko"},
      {{"ru-RU"}, "ru"},
      {{"pl_PL.UTF-8"}, "pl"},
      {{"it-CH"}, "it"},
      {{"ja-JP"}, "ja"},
      {{"sr-RS@latin", "nl-NL", "pl-PL"}, "pl"},  // two the game lacks, then one it has
      {{"en-US", "de-DE"}, "en"},
      {{"C"}, "en"},
      {{}, "en"},
  };
  for (const Choice& choice : choices) {
    EXPECT_EQ(ChooseLanguage(choice.System, game), QString::fromLatin1(choice.Chosen))
        << choice.System.join(QLatin1Char(' ')).toStdString();
  }
  // Only Japanese and English: a region's translation missing, the language alone is not there either.
  EXPECT_EQ(ChooseLanguage({QStringLiteral("pt-BR"), QStringLiteral("zh-TW")}, {"en", "ja"}), QStringLiteral("en"));
}

// Run by the test suite with LANG set to a locale and the language it should choose in
// KOBALTIX_TEST_EXPECTED_LANGUAGE; skipped in a plain run.
TEST(SystemLanguage, TheWindowSpeaksTheLanguageOfTheEnvironment) {
  const QString expected = qEnvironmentVariable("KOBALTIX_TEST_EXPECTED_LANGUAGE");
  if (expected.isEmpty()) GTEST_SKIP() << "needs KOBALTIX_TEST_EXPECTED_LANGUAGE and a locale in the environment";
  const QString before = CurrentLanguage();
  UseSystemLanguage();
  EXPECT_EQ(CurrentLanguage(), expected) << QLocale::system().uiLanguages().join(QLatin1Char(' ')).toStdString();
  {
    GameFolder folder;
    RunningGame run(folder);
    if (expected == QStringLiteral("ja") || expected == QStringLiteral("en")) {
      ExpectWindowTexts(expected);
    } else {
      // The Help menu tells every language from the others, the two Chinese ones included.
      const std::map<QString, const char*> help = {
          {"de", "&Hilfe"}, {"es", "&Ayuda"},    {"fr", "&Aide"},    {"it", "&Aiuto"},      {"ko", "도움말(&H)"},
          {"pl", "&Pomoc"}, {"pt_BR", "&Ajuda"}, {"ru", "&Справка"}, {"zh_CN", "帮助(&H)"}, {"zh_TW", "說明(&H)"}};
      ASSERT_TRUE(help.count(expected)) << expected.toStdString();
      EXPECT_EQ(Find<QMenu>("HelpMenu")->title(), QString::fromUtf8(help.at(expected)));
    }
  }
  UseLanguage(before);
}

// Speaks a made-up language while installed: every text that asks for a translation comes out as «text».
class MarkingTranslator : public QTranslator {
 public:
  QString translate(const char*, const char* source, const char*, int) const override {
    return QStringLiteral("«%1»").arg(QString::fromUtf8(source));
  }
  bool isEmpty() const override { return false; }
};

// A Time Shock game over with the default name offered, taken with OK, then back to the title.
void PlayToTheNameEntryAndTakeTheName() {
  QTest::mouseClick(Find<QPushButton>("TimeShockModeButton"), Qt::LeftButton);
  TickUntilPlaying();
  Window().Game.TimeTenths = 1;
  Window().Controller().TimerTick();
  ASSERT_FALSE(Find<QGroupBox>("NameEntry")->isHidden());
  QTest::mouseClick(Find<QPushButton>("NameOkButton"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>("QuitButton"), Qt::LeftButton);
}

TEST(Translation, OnlyTheGameCaptionsAreTranslatedNeverNamesOrNumbers) {
  GameFolder folder;
  folder.AddSamplePictures({"quilt.bmp"});
  // Names that read like the game's captions.
  folder.WriteFile(QStringLiteral("Kobaltix.ini"), "[Rank]\nname0=Ready\nscore0=9\ndefault=Game Over\n");
  MarkingTranslator marking;
  QCoreApplication::installTranslator(&marking);
  {
    RunningGame run(folder);
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("«15 Puzzle Zintaru»"));
    QTest::mouseClick(Find<QPushButton>("TimeShockModeButton"), Qt::LeftButton);
    WaitForTheSetUp();
    EXPECT_EQ(Find<QLabel>("Message")->text(), QStringLiteral("«Ready»"));
    EXPECT_EQ(Find<QGroupBox>("StageCaption")->title(), QStringLiteral("«Stage»"));
    EXPECT_EQ(Find<QGroupBox>("ClockCaption")->title(), QStringLiteral("«Time Limit»"));
    TickUntilPlaying();
    EXPECT_EQ(Find<QLabel>("StageValue")->text(), QStringLiteral("1"));
    Window().Game.TimeTenths = 1;
    Window().Controller().TimerTick();
    EXPECT_EQ(Find<QLabel>("Message")->text(), QStringLiteral("«Game Over»"));
    EXPECT_EQ(Find<QLabel>("ClockValue")->text(), QStringLiteral("0:00"));
    EXPECT_EQ(Find<QLabel>("ClockTenths")->text(), QStringLiteral(".0"));
    EXPECT_EQ(Find<QLineEdit>("NameEdit")->text(), QStringLiteral("Game Over"));
    QTest::mouseClick(Find<QPushButton>("NameOkButton"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("QuitButton"), Qt::LeftButton);
    Find<QAction>("HighScoresItem")->trigger();
    const QWidget& ranking = DialogOf<HighScoreDialog>();
    EXPECT_EQ(Find<QLabel>(ranking, "TimeShockNames")->text(),
              QStringLiteral("Ready\nGame Over\n(none)\n(none)\n(none)"));
    EXPECT_EQ(Find<QLabel>(ranking, "TimeShockScores")->text(), QStringLiteral("9\n1\n0\n0\n0"));

    QTest::mouseClick(Find<QPushButton>("FreeModeButton"), Qt::LeftButton);
    EXPECT_EQ(Find<QLabel>("StageValue")->text(), QStringLiteral("«Free Mode»"));
    EXPECT_EQ(Find<QGroupBox>("ClockCaption")->title(), QStringLiteral("«Time»"));
    EXPECT_EQ(Find<QPushButton>("NextButton")->text(), QStringLiteral("«Start»"));
  }
  QCoreApplication::removeTranslator(&marking);
}

TEST(Translation, TheSettingsFileIsTheSameInEveryLanguage) {
  GameFolder folder;
  folder.AddSamplePictures({"quilt.bmp"});
  const QByteArray start =
      "[Position]\nxpos=30\nypos=50\n[Rank]\nname0=ミオ\nscore0=9\nname5=Ready\nscore5=1200\n"
      "default=Game Over\n";
  std::map<std::string, QByteArray> written;
  std::vector<std::string> languages(std::begin(Languages), std::end(Languages));
  languages.push_back("marked");
  for (const std::string& language : languages) {
    folder.WriteFile(QStringLiteral("Kobaltix.ini"), start);
    std::optional<SpokenLanguage> spoken;
    MarkingTranslator marking;
    if (language == "marked")
      QCoreApplication::installTranslator(&marking);
    else
      spoken.emplace(QString::fromStdString(language));
    {
      RunningGame run(folder);
      PlayToTheNameEntryAndTakeTheName();
    }
    QCoreApplication::removeTranslator(&marking);
    QFile ini(folder.Path(QStringLiteral("Kobaltix.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    written[language] = ini.readAll();
  }
  for (const std::string& language : languages) EXPECT_EQ(written[language], written["ja"]) << language;
  const QByteArray& ini = written["ja"];
  EXPECT_EQ(ini.count('='), 29) << ini.toStdString();
  EXPECT_TRUE(ini.endsWith("[FreeMode]\nbest3=0\nbest4=0\nbest5=0\n[Window]\nzoom=100\nfullscreen=0\n"))
      << ini.toStdString();
  EXPECT_TRUE(ini.contains("name1=Game Over\nscore1=1\n")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("name5=Ready\n"));
  EXPECT_TRUE(ini.contains("default=Game Over\n"));
}

}  // namespace
}  // namespace kobaltix::testing
