// The main window: its controls, menu, dialogs and event handlers. The game sees it through
// WindowControls (WindowControls.h) and WindowHost (WindowHost.h).
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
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
#include "FreeModeBests.h"
#include "GameData.h"
#include "GamePaths.h"
#include "HighScores.h"
#include "ImageView.h"
#include "LatchingButton.h"
#include "PictureFolder.h"
#include "PicturePreparation.h"
#include "PuzzleImages.h"
#include "Settings.h"
#include "WindowControls.h"
#include "WindowHost.h"

namespace kobaltix {

// Client area of the main window in its design, in pixels at 100 %; the menu bar lies above it. At a zoom
// every length of the window is zoomed (Zoom.h).
inline constexpr int MainClientWidth = 534;
inline constexpr int MainClientHeight = 410;
// Characters (UTF-16 units) the player can type into the name entry NameEdit.
inline constexpr int NameEntryTypedLimit = 12;

// False on platforms that can neither report nor set a window's position: Qt's Wayland platforms
// ("wayland", "wayland-egl", …). PlatformPlacesWindows asks it of the running application's platform.
bool PlacesWindowsOn(const QString& platformName);
bool PlatformPlacesWindows();

class FolderDialog;
class HighScoreDialog;
class AboutDialog;

// Every control and menu entry carries its member's name as its object name, so that tests and tools find
// it with findChild.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // paths: the settings file, the default picture folder and the help page of the layout the game runs in.
  // Builds every control in its initial state and sets the game state to Idle; StartUp does the rest.
  explicit MainWindow(GamePaths paths);
  ~MainWindow() override;

  // Creation: settings (position, zoom, folder, tables, best times), random seed, show (full screen when it
  // ended so), then the title screen, whose first folder scan follows on the pass after its wait label's paint.
  // The sepia curves were built with Images, before it.
  void StartUp();
  // The three dialogs, hidden, each handed what it needs of this window; once, after StartUp, which uses none.
  // The title screen's first paint creates them, or the first dialog asked for before it; later calls do nothing.
  void CreateDialogs();
  // End of the run, after the event loop: writes the settings file, without waiting for a decode still
  // running. Throws IniWriteError when it cannot.
  void WriteSettings();
  // True while a set-up or the preparation still decodes a picture.
  bool Decoding() const;

  // The game's state, pictures, folder, tables and Free Mode's best times (one window, one game).
  GameData Game;
  // Its surfaces are made once the title screen has first shown (or by a first puzzle before that).
  PuzzleImages Images{PuzzleImages::WithoutSurfaces{}};
  PictureFolderState Folder;
  RankTables Ranks;
  FreeModeBests FreeBests;
  const GamePaths Paths;
  // The next puzzle's picture decoded ahead on a worker thread, driven by the window's host. The settings are
  // written without waiting for it; the window's destruction does wait (for the one decode that cannot stop).
  PicturePreparation Preparation;

  GameController& Controller() { return *GameControl; }

  // False where the platform cannot place windows: WriteSettings then writes back the position StartUp read.
  // Tests set it to stand in for such a platform.
  bool PlacesWindows = PlatformPlacesWindows();

  // The pause between reveal steps (the game's pace); zero for tests that are not about the pace.
  std::chrono::milliseconds RevealStepTime = RevealStepPace;

  // The zoom shown, in whole per cent (100 … 400): the player's choice, or less where the screen is smaller,
  // or what a maximized or full-screen window holds.
  int Zoom() const { return ShownZoom; }
  // The zoom the player chose by the menu, the keys or a drag (what the settings file keeps).
  int ChosenZoom() const { return PlayersZoom; }
  // Zooms to percent as the View menu does: the player's choice, the window resized to it (a maximized
  // window made normal first). Does nothing in full screen.
  void ZoomTo(int percent);
  // The window (menu bar and client area, without the frame) at zoom percent.
  QSize WindowSizeAt(int percent) const;
  // The largest zoom at which the window with its frame fits its screen's available area.
  int LargestZoomOnScreen() const;
  // Full screen: the menu bar and the content at the largest zoom that fits the screen; leaving it returns to
  // the zoom and window from before. F11 toggles, Esc leaves.
  void SetFullScreen(bool on);

 protected:
  // Closing the window records a name entry still open, then ends the event loop; the window itself lives
  // on until the program's end.
  void closeEvent(QCloseEvent* event) override;
  // A new size sets the zoom to the largest whole per cent whose content fits it, centred; a size the
  // player dragged to is also their choice of zoom (a maximized or full-screen window's is not).
  void resizeEvent(QResizeEvent* event) override;
  // A change to or from maximized or full screen: the zoom follows the size; back in the normal state the
  // window returns to its normal size.
  void changeEvent(QEvent* event) override;

 private:
  // Minimized or not, the application active or not: the controller pauses a timed puzzle while the player is
  // away.
  void ReportPresence();
  // A press on the board's rectangle or a key that resumes the paused game: resumes it and is used up. Anything
  // else while paused, and everything while not, goes on as usual.
  bool ResumeOnPress(QObject* watched, QEvent* event);
  void BuildControls(QWidget* client);
  void BuildMenu();
  // Every length and font of the window, its menu and its dialogs at zoom percent; the window keeps its size.
  void ApplyZoom(int percent);
  // The window resized to the zoom shown (a size then no choice of the player's).
  void ResizeToZoom();
  // The zoom shown follows the window's size now: the largest whose content fits it, centred.
  void FollowSize();
  // A normal window's size that has settled: when it is not the window's own, the player dragged it, and its
  // zoom becomes theirs.
  void SizeSettled();
  // The client area in the middle of the window below the menu bar.
  void CentreClient();
  // The largest zoom whose window fits a window of size (menu bar and client area).
  int ZoomFitting(const QSize& size) const;
  // The menu bar's height with its text at zoom percent.
  int MenuBarHeightAt(int percent) const;
  // The View menu's items as the zoom, the screen and full screen allow.
  void UpdateZoomItems();
  // The board's device scale for the window's screen and zoom now.
  DeviceScale BoardScale() const;
  // The game's view of the window: every ControlId bound to its control, the host, the controller.
  void ConnectGame();
  void ConnectHandlers();
  // The folder dialog, with the title buttons disabled until it closes.
  void OpenFolderDialog();
  // Centres dialog over this window and shows it.
  void OpenDialog(QWidget& dialog);
  // After a folder scan: without pictures the title screen says so, naming the folder, until a scan finds some.
  void SayWhetherFolderHasPictures();
  // The name entry as it appears: its text box takes the keyboard focus with the offered name selected.
  void OfferNameEntry();
  // Each in its own watch (EventWatch.h): the name entry appearing (OfferNameEntry), the zoom area's new size
  // (CentreClient), the title screen's first paint after StartUp's scan, after which what start-up put off is
  // done (the board's surfaces, the first preparation, the dialogs), and the arrow keys (ArrowKeyPressed).
  void WatchEvents();
  // Once shown: the window's first exposure, where a window manager may have framed it, for PlaceFrameOnceFramed.
  void WatchFirstExposure();
  // Any key the application receives, before its receiver: in a puzzle (InPuzzle) an arrow key belongs to the
  // board, whichever control of this window has the focus, except a text box; true when the board took it.
  // Keys for a dialog, a menu or a message box pass by.
  bool ArrowKeyPressed(QObject* receiver, const QKeyEvent& key);
  // ClockValue is sized to its text with its designed right edge held in place.
  void FitClockValue();
  // Puts the puzzle's surfaces at scale device pixels per design pixel (new, black ones when it changes).
  void UseDeviceScale(DeviceScale scale);
  // Run once, from the event loop, after the title screen's first paint with its first scan done; from then on a
  // move to a screen of another density prepares the next picture at that density.
  void TitleScreenShown();
  // Where an outer frame of frameSize goes for the stored position (FramePositionOnScreens).
  QPoint StoredFramePosition(const QSize& frameSize) const;
  // At the first exposure, once a window manager has framed the window: it placed the client area at the
  // stored corner, as no frame was known before, so the frame moves there.
  void PlaceFrameOnceFramed();
  // The outer frame's top-left corner: while the window is shown, the client area's corner less the frame
  // that the platform window reports now (the widget's own idea of its frame can lag behind the window
  // manager's); the widget's position otherwise.
  QPoint FramePosition() const;

  // The window below the menu bar, and in it the design's client area, zoomed and centred.
  QWidget* ZoomArea = nullptr;
  QWidget* Client = nullptr;
  // Controls, in creation order.
  ImageView* MainImage = nullptr;
  QLabel* Message = nullptr;
  LatchingButton* HintButton = nullptr;
  QLabel* TitleImage = nullptr;
  QLabel* WaitMessage = nullptr;
  QPushButton* StageModeButton = nullptr;
  QPushButton* TimeShockModeButton = nullptr;
  QPushButton* FreeModeButton = nullptr;
  QPushButton* QuitButton = nullptr;
  QPushButton* NextButton = nullptr;
  QGroupBox* StageCaption = nullptr;
  QLabel* StageValue = nullptr;
  QGroupBox* ClockCaption = nullptr;
  QLabel* ClockValue = nullptr;
  QLabel* ClockTenths = nullptr;
  QGroupBox* ScoreCaption = nullptr;
  QLabel* ScoreValue = nullptr;
  QGroupBox* FreeSettings = nullptr;
  QCheckBox* SepiaCheck = nullptr;
  QRadioButton* Grid3Button = nullptr;
  QRadioButton* Grid4Button = nullptr;
  QRadioButton* Grid5Button = nullptr;
  QPushButton* FolderButton = nullptr;
  QLabel* NoPicturesMessage = nullptr;
  QGroupBox* NameEntry = nullptr;
  QLineEdit* NameEdit = nullptr;
  QPushButton* NameOkButton = nullptr;
  QTimer* GameTimer = nullptr;
  // The menu.
  QMenu* GameMenu = nullptr;
  QAction* ReturnToTitleItem = nullptr;
  QAction* ExitItem = nullptr;
  QAction* FolderItem = nullptr;
  QAction* HighScoresItem = nullptr;
  QMenu* ViewMenu = nullptr;
  QAction* ZoomInItem = nullptr;
  QAction* ZoomOutItem = nullptr;
  QAction* ActualSizeItem = nullptr;
  QAction* FullScreenItem = nullptr;
  QAction* LeaveFullScreenItem = nullptr;  // Esc, in full screen only
  QMenu* HelpMenu = nullptr;
  QAction* HelpContentsItem = nullptr;
  QAction* AboutItem = nullptr;
  // The dialogs, children of this window.
  FolderDialog* FolderWindow = nullptr;
  HighScoreDialog* HighScoreWindow = nullptr;
  AboutDialog* AboutWindow = nullptr;

  // The designed right edge of ClockValue, in its group box's pixels.
  int ClockValueRight = 0;
  // The position read from the settings file, in screen pixels; none on a first run.
  int StoredTop = 0;
  int StoredLeft = 0;
  bool PositionStored = false;
  // The design fonts of the menu bar and its menus, zoomed with the window.
  QFont MenuBarFont;
  QFont MenuFont;
  int ShownZoom = 100;
  int PlayersZoom = 100;
  // Full screen returns to a maximized window, or else to the normal size.
  bool MaximizedBeforeFullScreen = false;
  // The size of the normal (not maximized, not full-screen) window: the one it asked for itself, or the one the
  // player dragged it to once that has settled; a maximized window returns to it.
  QSize NormalSize;
  // Started by every resize of the normal window. The window manager may tell of a maximize only after its new
  // size, so a size counts as the player's only when the window is still normal once it has settled.
  QTimer* SizeSettles = nullptr;
  // Started by every zoom once the title screen has shown; when the zoom has settled, the next picture is
  // prepared at it.
  QTimer* ZoomSettles = nullptr;
  // Menu bar heights by zoom, measured on a menu bar of the same texts that is never shown.
  mutable std::map<int, int> MenuBarHeights;
  mutable std::unique_ptr<QMenuBar> MenuBarProbe;
  // The frame's margins while the window was last in its normal state, for its corner while maximized.
  mutable QMargins NormalFrameMargins;
  // ClockValue has been fitted to a text of the game's, and is fitted again at each zoom.
  bool ClockFitted = false;
  // The title screen has shown: from then on a zoom prepares the next picture at its density.
  bool TitleShown = false;
  // The picture folder's bytes as the settings file held them, written back while the folder is unchanged.
  std::optional<StoredText> StoredPictureFolder;
  // From StartUp until its scan is done, then until the title screen is next drawn (TitleScreenShown follows).
  bool AwaitingFirstScan = false;
  bool AwaitingTitlePaint = false;
  // Until the first exposure, where a window manager may have framed the window (PlaceFrameOnceFramed).
  bool AwaitingFrame = false;
  // Where the frame was as the window closed, and whether it was full screen; the settings are written after
  // it is gone.
  std::optional<QPoint> ClosedFramePosition;
  bool ClosedFullScreen = false;
  std::unique_ptr<WindowControls> GameControls;
  std::unique_ptr<WindowHost> Host;
  std::unique_ptr<GameController> GameControl;
};

}  // namespace kobaltix
