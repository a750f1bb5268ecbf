// The main window as a form: its controls, menu and event handlers. The game sees it through
// TWindowControls (WindowControls.h) and TWindowHost (WindowHost.h).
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
#include "HintButton.h"
#include "ImageView.h"
#include "PictureFolder.h"
#include "PuzzleImages.h"
#include "WindowControls.h"
#include "WindowHost.h"

namespace kobaltix {

// Client area of the main window, in pixels; the menu bar lies above it.
inline constexpr int MainClientWidth = 534;
inline constexpr int MainClientHeight = 410;
// Characters (UTF-16 units) the player can type into the name entry RankName.
inline constexpr int NameEntryTypedLimit = 12;

// False on platforms that can neither report nor set a window's position: Qt's Wayland platforms
// ("wayland", "wayland-egl", …). PlatformPlacesWindows asks it of the running application's platform.
bool PlacesWindowsOn(const QString& platformName);
bool PlatformPlacesWindows();

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // paths: the settings file, the default picture folder and the help page of the layout the game runs in.
  // Builds every control in its initial state and sets GameState to gsIdle; FormCreate does the rest.
  explicit TMainForm(GamePaths paths);
  ~TMainForm() override;

  // Controls.
  TImageView* MainImage;
  TImageView* BMP;
  TImageView* BufferImage;
  TImageView* CompleteImage;
  QPushButton* StageMode;
  QMenuBar* MainMenu1;
  QMenu* N1;
  QPushButton* TimeShockMode;
  QPushButton* FreeMode;
  QLabel* Message;
  QPushButton* Action1;
  QPushButton* Action2;
  QTimer* Timer1;
  QGroupBox* Stage1;
  QLabel* Stage2;
  QGroupBox* Time1;
  QLabel* Time2;
  QLabel* Time3;
  QGroupBox* Score1;
  QLabel* Score2;
  QGroupBox* Setting;
  QCheckBox* GrayScale;
  QRadioButton* Bunkatsu3;
  QRadioButton* Bunkatsu4;
  QRadioButton* Bunkatsu5;
  THintButton* Hint;
  QLabel* TitleImage;
  QPushButton* ConfigButton;
  QLabel* WaitMessage;
  QAction* N2;
  QAction* N4;
  QAction* N5;
  QMenu* N6;
  QAction* N7;
  QAction* N8;
  QAction* N9;
  QAction* N10;
  QAction* C1;
  QGroupBox* NameEntry;
  QLineEdit* RankName;
  QPushButton* NameOK;

  // Event handlers.
  void StageModeClick();
  void MainImageMouseDown(Qt::MouseButton button, int x, int y);
  void Timer1Timer();
  void Action2Click();
  void HintClick();
  void Action1Click();
  void TimeShockModeClick();
  void FreeModeClick();
  // Creation: settings, random seed, sepia curves, show, title screen with the first folder scan.
  void FormCreate();
  // End of the run, after the event loop: writes the settings file. Throws IniWriteError when it cannot.
  void FormClose();
  void ConfigButtonClick();
  void N4Click();
  void C1Click();
  void N2Click();
  void N5Click();
  void NameOKClick();
  void N9Click();
  void N7Click();
  void MainImageMouseMove(int x, int y);

  // The game's state, pictures, folder and tables (module-level in the game's design; one window, one game).
  GameData Game;
  PuzzleImages Images;
  PictureFolderState Folder;
  RankTables Ranks;
  const GamePaths Paths;

  GameController& Controller() { return *GameControl; }

  // False where the platform cannot place windows: FormClose then writes back the position FormCreate read.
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
  // Time2 is sized to its text with its right edge held in place.
  void FitTime2();
  // Puts the puzzle's surfaces at scale device pixels per logical pixel (new, black ones when it changes).
  void UseDeviceScale(int32_t scale);

  // The position read from the settings file, in screen pixels.
  int StoredTop = 0;
  int StoredLeft = 0;
  std::unique_ptr<TWindowControls> GameControls;
  std::unique_ptr<TWindowHost> Host;
  std::unique_ptr<GameController> GameControl;
};

// The main window, for the dialogs.
extern TMainForm* MainForm;

}  // namespace kobaltix
