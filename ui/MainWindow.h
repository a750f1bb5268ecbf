// The main window as a form: its controls, menu and event handlers. The game sees it through
// WindowControls (WindowControls.h) and WindowHost (WindowHost.h).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "Animation.h"
#include "Controller.h"
#include "GameData.h"
#include "GamePaths.h"
#include "HighScores.h"
#include "ImageView.h"
#include "LatchingButton.h"
#include "PictureFolder.h"
#include "PuzzleImages.h"
#include "WindowControls.h"
#include "WindowHost.h"

namespace kobaltix {

// Client area of the main window, in pixels; the menu bar lies above it.
inline constexpr int MainClientWidth = 534;
inline constexpr int MainClientHeight = 410;
// Characters (UTF-16 units) the player can type into the name entry NameEdit.
inline constexpr int NameEntryTypedLimit = 12;

// False on platforms that can neither report nor set a window's position: Qt's Wayland platforms
// ("wayland", "wayland-egl", …). PlatformPlacesWindows asks it of the running application's platform.
bool PlacesWindowsOn(const QString& platformName);
bool PlatformPlacesWindows();

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // paths: the settings file, the default picture folder and the help page of the layout the game runs in.
  // Builds every control in its initial state and sets the game state to Idle; StartUp does the rest.
  explicit MainWindow(GamePaths paths);
  ~MainWindow() override;

  // Controls.
  ImageView* MainImage;
  ImageView* BMP;
  ImageView* BufferImage;
  ImageView* CompleteImage;
  QPushButton* StageModeButton;
  QMenu* GameMenu;
  QPushButton* TimeShockModeButton;
  QPushButton* FreeModeButton;
  QLabel* Message;
  QPushButton* QuitButton;
  QPushButton* NextButton;
  QTimer* GameTimer;
  QGroupBox* StageCaption;
  QLabel* StageValue;
  QGroupBox* ClockCaption;
  QLabel* ClockValue;
  QLabel* ClockTenths;
  QGroupBox* ScoreCaption;
  QLabel* ScoreValue;
  QGroupBox* FreeSettings;
  QCheckBox* SepiaCheck;
  QRadioButton* Grid3Button;
  QRadioButton* Grid4Button;
  QRadioButton* Grid5Button;
  LatchingButton* HintButton;
  QLabel* TitleImage;
  QPushButton* FolderButton;
  QLabel* WaitMessage;
  QAction* ReturnToTitleItem;
  QAction* ExitItem;
  QAction* HighScoresItem;
  QMenu* HelpMenu;
  QAction* HelpContentsItem;
  QAction* AboutItem;
  QAction* FolderItem;
  QGroupBox* NameEntry;
  QLineEdit* NameEdit;
  QPushButton* NameOkButton;

  // Event handlers.
  void StartStageMode();
  void MainImageMouseDown(Qt::MouseButton button, int x, int y);
  void TimerTick();
  void NextPuzzle();
  void ToggleHint();
  void QuitToTitle();
  void StartTimeShockMode();
  void StartFreeMode();
  // Creation: settings, random seed, sepia curves, show, title screen with the first folder scan.
  void StartUp();
  // End of the run, after the event loop: writes the settings file. Throws IniWriteError when it cannot.
  void WriteSettings();
  void OpenFolderDialog();
  void ExitGame();
  void ReturnToTitle();
  void OpenHighScores();
  void ConfirmName();
  void OpenAbout();
  void OpenHelp();
  void MainImageMouseMove(int x, int y);

  // The game's state, pictures, folder and tables (module-level in the game's design; one window, one game).
  GameData Game;
  PuzzleImages Images;
  PictureFolderState Folder;
  RankTables Ranks;
  const GamePaths Paths;

  GameController& Controller() { return *GameControl; }

  // False where the platform cannot place windows: WriteSettings then writes back the position StartUp read.
  // Tests set it to stand in for such a platform.
  bool PlacesWindows = PlatformPlacesWindows();

  // The pause between reveal steps (the game's pace); zero for tests that are not about the pace.
  std::chrono::milliseconds RevealStepTime = RevealStepPace;

 protected:
  // Closing the window ends the event loop; the window itself lives on until the program's end, so an
  // animation that is processing events when the close arrives finishes safely.
  void closeEvent(QCloseEvent* event) override;
  // Installed on the application: during a puzzle the arrow keys belong to the board, whichever control of
  // this window has the focus, except a text box. Keys for a dialog, a menu or a message box pass by.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls(QWidget* client);
  void BuildMenu();
  // The game's view of the window: every ControlId bound to its control, the host, the controller.
  void ConnectGame();
  void ConnectHandlers();
  // ClockValue is sized to its text with its right edge held in place.
  void FitClockValue();
  // Puts the puzzle's surfaces at scale device pixels per logical pixel (new, black ones when it changes).
  void UseDeviceScale(int32_t scale);

  // The position read from the settings file, in screen pixels.
  int StoredTop = 0;
  int StoredLeft = 0;
  std::unique_ptr<WindowControls> GameControls;
  std::unique_ptr<WindowHost> Host;
  std::unique_ptr<GameController> GameControl;
};

// The main window, for the dialogs.
extern MainWindow* MainForm;

}  // namespace kobaltix
