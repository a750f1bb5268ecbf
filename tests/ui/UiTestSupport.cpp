// Helpers of the window tests: a game folder in a temp dir, the four windows, ticks, presses on the board,
// and watchers that answer the message box and the folder browser.
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>

#include "ImageView.h"
#include "Language.h"
#include "MainWindow.h"
#include "Windows.h"

namespace kobaltix::testing {

GameFolder::GameFolder() { EXPECT_TRUE(Dir.isValid()); }

// The trailing slash lets callers append a name directly, as in AppDir() + "pict/".
std::string GameFolder::AppDir() const { return Dir.path().toStdString() + "/"; }

QString GameFolder::Path(const QString& relative) const { return Dir.filePath(relative); }

// mkpath also succeeds on a folder that is already there, so AddSamplePictures may follow an
// earlier MakeFolder.
void GameFolder::MakeFolder(const QString& relative) { ASSERT_TRUE(QDir(Dir.path()).mkpath(relative)); }

void GameFolder::AddSamplePictures(std::initializer_list<const char*> names) {
  MakeFolder(QStringLiteral("pict"));
  for (const char* name : names) {
    const QString from = QStringLiteral(KOBALTIX_SAMPLE_PICTURES "/") + QString::fromUtf8(name);
    // QFile::copy never overwrites, so a name given twice fails here.
    ASSERT_TRUE(QFile::copy(from, Path(QStringLiteral("pict/")) + QString::fromUtf8(name))) << name;
  }
}

// Missing parent folders are made first, so "pict/photo.jpe" needs no MakeFolder before it; an
// existing file is replaced whole.
void GameFolder::WriteFile(const QString& relative, const QByteArray& bytes) {
  const QString path = Path(relative);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

RunningGame::RunningGame(const GameFolder& folder) : RunningGame(PortablePaths(folder.AppDir())) {}

RunningGame::RunningGame(const GamePaths& paths) {
  CreateWindows(Main, paths);
  if (Main == nullptr) return;
  // Reveals run as fast as they draw; the pace has a test of its own.
  Main->RevealStepTime = std::chrono::milliseconds(0);
  WaitForTheTitleScan();
}

// A test that has called End itself reaches DestroyWindows a second time here, so that call must
// accept an already ended Main.
RunningGame::~RunningGame() { End(); }

void RunningGame::End() { DestroyWindows(Main); }

// Searched afresh on each call rather than cached, so after a run has ended the answer is null,
// not a stale pointer.
MainWindow* ExistingMainWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* main = qobject_cast<MainWindow*>(window)) return main;
  }
  return nullptr;
}

MainWindow& Window() {
  MainWindow* main = ExistingMainWindow();
  EXPECT_NE(main, nullptr) << "no main window";
  return *main;
}

namespace {
// Long enough for a sanitizer build on a busy machine; a state that never comes fails the test there.
constexpr int WaitLimitMs = 30000;
}  // namespace

void WaitForTheTitleScan() {
  ASSERT_TRUE(QTest::qWaitFor([] { return Find<QLabel>("WaitMessage")->isHidden(); }, WaitLimitMs));
}

void WaitForTheSetUp() {
  ASSERT_TRUE(QTest::qWaitFor([] { return Window().Game.State != GameState::SettingUp; }, WaitLimitMs));
}

void WaitForTheAnimation() {
  ASSERT_TRUE(QTest::qWaitFor([] { return Window().Controller().Animation().Running == BoardAnimation::Kind::None; },
                              WaitLimitMs));
}

void TickUntilPlaying() {
  WaitForTheSetUp();
  for (int i = 0; i < 4 && Window().Game.State != GameState::Playing; ++i) Window().Controller().TimerTick();
  ASSERT_EQ(Window().Game.State, GameState::Playing);
}

QPoint CellCentre(const PuzzleBoard& board, int x, int y) {
  return {kobaltix::CellCentre(x, TileSize(board.GridSize)), kobaltix::CellCentre(y, TileSize(board.GridSize))};
}

void PressCell(int x, int y) {
  QTest::mouseClick(Find<ImageView>("MainImage"), Qt::LeftButton, Qt::NoModifier,
                    CellCentre(Window().Game.Puzzle, x, y));
  WaitForTheAnimation();
}

// Compares a 400 × 400 area, with b read rowOffsetB rows lower: an offset of 400 sets rows 0 to
// 399 of a against rows 400 to 799 of b, so b must be that tall.
bool SameBoardPixels(const Surface& a, const Surface& b, int rowOffsetB) {
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x)
      if (a.At(x, y) != b.At(x, y + rowOffsetB)) return false;
  return true;
}

// Before is initialised ahead of the body, so it holds the language in force before the switch.
SpokenLanguage::SpokenLanguage(const QString& language) : Before(CurrentLanguage()) { UseLanguage(language); }

SpokenLanguage::~SpokenLanguage() { UseLanguage(Before); }

bool ShownAsRichText(Qt::TextFormat format, const QString& text) {
  return format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
}

MessageBoxWatcher::MessageBoxWatcher() : Poll(std::make_unique<QTimer>()) {
  Poll->setInterval(10);
  QObject::connect(Poll.get(), &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    Boxes.push_back({box->windowTitle(), box->text(), box->icon() == QMessageBox::Critical,
                     ShownAsRichText(box->textFormat(), box->text()), box->font()});
    box->button(QMessageBox::Ok)->click();
  });
  Poll->start();
}

FolderBrowserAnswer::FolderBrowserAnswer(QString folder) : Folder(std::move(folder)), Poll(std::make_unique<QTimer>()) {
  Poll->setInterval(10);
  QObject::connect(Poll.get(), &QTimer::timeout, [this] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible() || Answered) return;
    // Answer as a player does, once the browser is active and its name box holds the keyboard focus: before
    // that, selectFile() writes the name into the box; after, it leaves a focused box alone, and the dialog
    // returns the folder it shows instead of the one chosen. Which of the two a poll sees depends on how soon
    // the platform activates the window.
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (nameBox == nullptr || !nameBox->hasFocus()) return;
    Answered = true;
    Caption = dialog->windowTitle();
    StartFolder = dialog->directory().absolutePath();
    if (Folder.isEmpty()) {
      dialog->reject();
    } else {
      nameBox->setText(Folder);
      QMetaObject::invokeMethod(dialog, "accept");
    }
  });
  Poll->start();
}

}  // namespace kobaltix::testing
