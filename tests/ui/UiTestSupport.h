// Helpers of the window tests: a game folder in a temp dir, the four windows, ticks, presses on the board,
// and watchers that answer the message box and the folder browser.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "Board.h"
#include "GamePaths.h"
#include "MainWindow.h"
#include "Surface.h"

namespace kobaltix::testing {

// A folder that plays the executable's folder: the settings file and pict/ live in it.
class GameFolder {
 public:
  GameFolder();
  // Ends with "/".
  std::string AppDir() const;
  QString Path(const QString& relative) const;
  // Copies sample pictures of the repository into pict/ (creating it).
  void AddSamplePictures(std::initializer_list<const char*> names);
  // Writes bytes to a file, creating its folder.
  void WriteFile(const QString& relative, const QByteArray& bytes);
  void MakeFolder(const QString& relative);

 private:
  QTemporaryDir Dir;
};

// CreateWindows on construction, then the event loop until the title screen's first scan is done;
// DestroyWindows (WriteSettings included) on destruction. The reveal runs without its pace (RevealStepTime
// zero); a test of the pace sets it back. One runs at a time.
class RunningGame {
 public:
  explicit RunningGame(const GameFolder& folder);
  explicit RunningGame(const GamePaths& paths);
  ~RunningGame();
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;
  // Ends the run now (settings written); the destructor then does nothing.
  void End();

 private:
  std::unique_ptr<MainWindow> Main;
};

// The main window that exists now (a run has at most one), or nullptr.
MainWindow* ExistingMainWindow();
// The main window; fails the test when there is none.
MainWindow& Window();

// The child of parent named name, of type T: a control of a window, by the name the window gave it. Fails
// the test when there is none.
template <typename T>
T* Find(const QObject& parent, const char* name) {
  T* found = parent.findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}
// A control of the main window.
template <typename T>
T* Find(const char* name) {
  return Find<T>(Window(), name);
}
// The main window's dialog of type D, created now if the title screen has not been painted yet.
template <typename D>
D& DialogOf() {
  Window().CreateDialogs();
  D* dialog = Window().findChild<D*>();
  EXPECT_NE(dialog, nullptr);
  return *dialog;
}

// The event loop runs until the title screen's rescan, scheduled when its wait label showed, is done.
void WaitForTheTitleScan();
// The event loop runs until the puzzle's set-up has ended (its error box, if any, answered by a watcher).
void WaitForTheSetUp();
// The event loop runs until the slide or reveal on the board is over.
void WaitForTheAnimation();
// Waits for the set-up, then runs TimerTick until the board is playable; fails the test after 4 ticks without it.
void TickUntilPlaying();
// Centre of cell (x, y) of the board image, in MainImage's pixels.
QPoint CellCentre(const PuzzleBoard& board, int x, int y);
// A left click on cell (x, y) of the board image, and the slide and reveal it sets off, to their end.
void PressCell(int x, int y);
// True when the 400 × 400 surfaces hold the same pixels.
bool SameBoardPixels(const Surface& a, const Surface& b, int rowOffsetB = 0);

// The game speaks language ("ja", "en") while this lives, with Qt's own translation of it; then the language
// spoken before. Windows built meanwhile keep its texts.
class SpokenLanguage {
 public:
  explicit SpokenLanguage(const QString& language);
  ~SpokenLanguage();
  SpokenLanguage(const SpokenLanguage&) = delete;
  SpokenLanguage& operator=(const SpokenLanguage&) = delete;

 private:
  QString Before;
};

// True when Qt lays out a text in this format as markup rather than showing it as it is.
bool ShownAsRichText(Qt::TextFormat format, const QString& text);

// Answers every message box that opens while it lives: records caption, text and icon, then presses OK.
class MessageBoxWatcher {
 public:
  MessageBoxWatcher();
  struct Seen {
    QString Caption;
    QString Text;
    bool Critical = false;
    bool RichText = false;  // the text was laid out as markup
    QFont Font;
  };
  std::vector<Seen> Boxes;

 private:
  std::unique_ptr<QTimer> Poll;
};

// Answers the folder browser once: selects folder (or cancels when folder is empty).
class FolderBrowserAnswer {
 public:
  explicit FolderBrowserAnswer(QString folder);
  bool Answered = false;
  QString Caption;
  QString StartFolder;

 private:
  QString Folder;
  std::unique_ptr<QTimer> Poll;
};

}  // namespace kobaltix::testing
