// The main window: building its controls, menu and dialogs, binding them for the game, its handlers.
#include "MainWindow.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "AboutDialog.h"
#include "Animation.h"
#include "ApplicationTitle.h"
#include "DialogPlacement.h"
#include "DisplayPlatform.h"
#include "EmbeddedPictures.h"
#include "EventWatch.h"
#include "ExceptionBox.h"
#include "FolderDialog.h"
#include "Fonts.h"
#include "HighScoreDialog.h"
#include "ImageView.h"
#include "Language.h"
#include "LatchingButton.h"
#include "LogoLabel.h"
#include "OpenDocument.h"
#include "Screens.h"
#include "Settings.h"
#include "TextInk.h"
#include "WindowPlacement.h"
#include "Windows.h"
#include "Zoom.h"

namespace kobaltix {

bool PlacesWindowsOn(const QString& platformName) {
  // A Wayland client can neither read nor choose where its windows lie.
  return !platformName.startsWith(QStringLiteral("wayland"), Qt::CaseInsensitive);
}

bool PlatformPlacesWindows() { return PlacesWindowsOn(QGuiApplication::platformName()); }

namespace {

// How long a size or a zoom stays the same before it counts as settled (a drag of the frame has stopped).
constexpr int SettlingTimeMs = 300;

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

template <typename W>
W* Place(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
  return Named(widget, name);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, Qt::Alignment align) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->setAlignment(align | Qt::AlignTop);
  return label;
}

}  // namespace

MainWindow::MainWindow(GamePaths paths) : QMainWindow(nullptr), Paths(std::move(paths)) {
  // The icon is the application's, which every window without one of its own shows.
  setWindowTitle(ApplicationTitleText());
  // Resizable and maximizable: the size sets the zoom.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

  // The design's client area lies centred in the window below the menu bar; a margin shows the window's
  // background.
  ZoomArea = Named(new QWidget(this), "ZoomArea");
  Client = Named(new QWidget(ZoomArea), "Client");
  Client->setFixedSize(MainClientWidth, MainClientHeight);
  // The menu bar keeps the application's font (the system's, in the language's face where it has one);
  // everything in the client area uses the window font.
  Client->setFont(WindowFont());
  setCentralWidget(ZoomArea);

  BuildMenu();
  BuildControls(Client);
  MenuBarFont = menuBar()->font();
  MenuFont = GameMenu->font();
  SizeSettles = Named(new QTimer(this), "SizeSettles");
  SizeSettles->setSingleShot(true);
  SizeSettles->setInterval(SettlingTimeMs);
  connect(SizeSettles, &QTimer::timeout, this, [this] { RunHandler([this] { SizeSettled(); }); });
  ZoomSettles = Named(new QTimer(this), "ZoomSettles");
  ZoomSettles->setSingleShot(true);
  ZoomSettles->setInterval(SettlingTimeMs);
  // Once a drag has stopped, the puzzle on the board is composed sharp at the new size and the next picture is
  // prepared at it.
  connect(ZoomSettles, &QTimer::timeout, this, [this] { RunHandler([this] { Host->FollowBoardScale(); }); });
  // The design as built is 100 %; the window is never smaller.
  ApplyZoom(ActualSizePercent);
  setMinimumSize(WindowSizeAt(ActualSizePercent));
  ResizeToZoom();
  move(0, 0);

  ConnectGame();
  Game.State = GameState::Idle;
  ConnectHandlers();
  WatchEvents();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenu() {
  QMenuBar* menu = menuBar();
  GameMenu = Named(menu->addMenu(tr("&Game")), "GameMenu");
  ReturnToTitleItem = Named(GameMenu->addAction(tr("Back to &Title")), "ReturnToTitleItem");
  GameMenu->addSeparator();
  ExitItem = Named(GameMenu->addAction(tr("E&xit")), "ExitItem");
  FolderItem = Named(menu->addAction(tr("&Choose Folder…")), "FolderItem");
  HighScoresItem = Named(menu->addAction(tr("High Sco&res")), "HighScoresItem");
  ViewMenu = Named(menu->addMenu(tr("&View")), "ViewMenu");
  ZoomInItem = Named(ViewMenu->addAction(tr("Zoom &In")), "ZoomInItem");
  ZoomInItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  ZoomOutItem = Named(ViewMenu->addAction(tr("Zoom &Out")), "ZoomOutItem");
  ZoomOutItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  ActualSizeItem = Named(ViewMenu->addAction(tr("&Actual Size")), "ActualSizeItem");
  ActualSizeItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  ViewMenu->addSeparator();
  FullScreenItem = Named(ViewMenu->addAction(tr("&Full Screen")), "FullScreenItem");
  FullScreenItem->setShortcut(QKeySequence(Qt::Key_F11));
  FullScreenItem->setCheckable(true);
  // Not in the menu: Esc leaves full screen, and is nobody else's key while it is off.
  LeaveFullScreenItem = Named(new QAction(this), "LeaveFullScreenItem");
  LeaveFullScreenItem->setShortcut(QKeySequence(Qt::Key_Escape));
  LeaveFullScreenItem->setEnabled(false);
  addAction(LeaveFullScreenItem);
  HelpMenu = Named(menu->addMenu(tr("&Help")), "HelpMenu");
  HelpContentsItem = Named(HelpMenu->addAction(tr("&Contents")), "HelpContentsItem");
  HelpMenu->addSeparator();
  AboutItem = Named(HelpMenu->addAction(tr("&About")), "AboutItem");
}

void MainWindow::BuildControls(QWidget* client) {
  // Creation order is drawing order: a later control lies above an earlier one (Message over MainImage).
  MainImage = Place(new ImageView(client, QSize(ImageSize, ImageSize)), "MainImage", 2, 8, 400, 400);
  MainImage->SetSurface(&Images.MainImage);
  MainImage->hide();

  Message = Place(MakeLabel(client, CaptionText(GameCaption::GameOver), MessageFont(), Qt::AlignHCenter), "Message", 86,
                  144, 232, 40);
  Message->setAttribute(Qt::WA_TransparentForMouseEvents);
  Message->hide();

  HintButton = Place(new LatchingButton(CaptionText(GameCaption::Hint), client), "HintButton", 419, 344, 105, 26);
  HintButton->hide();

  TitleImage = Place(new LogoLabel(TitleLogo, client), "TitleImage", 102, 95, 335, 88);

  WaitMessage =
      Place(MakeLabel(client, tr("WAIT A MINUTES..."), WaitFont(), Qt::AlignHCenter), "WaitMessage", 197, 208, 146, 16);
  WaitMessage->setAutoFillBackground(true);
  WaitMessage->hide();

  StageModeButton = Place(new QPushButton(tr("Stage Mode"), client), "StageModeButton", 181, 274, 178, 25);
  TimeShockModeButton = Place(new QPushButton(tr("Time Shock Mode"), client), "TimeShockModeButton", 181, 243, 178, 25);
  FreeModeButton = Place(new QPushButton(tr("Free Mode"), client), "FreeModeButton", 181, 305, 178, 25);
  for (QPushButton* button : {StageModeButton, TimeShockModeButton, FreeModeButton}) button->setEnabled(false);

  QuitButton = Place(new QPushButton(tr("Quit"), client), "QuitButton", 419, 376, 44, 25);
  NextButton = Place(new QPushButton(CaptionText(GameCaption::Next), client), "NextButton", 480, 376, 44, 25);
  QuitButton->hide();
  NextButton->hide();

  StageCaption = Place(new QGroupBox(CaptionText(GameCaption::Stage), client), "StageCaption", 418, 8, 106, 34);
  StageValue = Place(MakeLabel(StageCaption, CaptionText(GameCaption::FreeMode), DigitsFont(), Qt::AlignRight),
                     "StageValue", 12, 15, 91, 16);
  ClockCaption = Place(new QGroupBox(CaptionText(GameCaption::TimeLimit), client), "ClockCaption", 418, 48, 106, 35);
  ClockValue = Place(MakeLabel(ClockCaption, QStringLiteral("99:99"), DigitsFont(), Qt::AlignRight), "ClockValue", 46,
                     16, 40, 16);
  ClockValueRight = ClockValue->x() + ClockValue->width();
  ClockTenths = Place(MakeLabel(ClockCaption, QStringLiteral(".9"), SmallDigitsFont(), Qt::AlignRight), "ClockTenths",
                      89, 19, 14, 13);
  ScoreCaption = Place(new QGroupBox(CaptionText(GameCaption::Score), client), "ScoreCaption", 419, 89, 105, 34);
  ScoreValue = Place(MakeLabel(ScoreCaption, QStringLiteral("999,999"), DigitsFont(), Qt::AlignRight), "ScoreValue", 25,
                     16, 77, 16);

  FreeSettings = Place(new QGroupBox(tr("Setting"), client), "FreeSettings", 416, 225, 108, 96);
  SepiaCheck = Place(new QCheckBox(tr("Sepia"), FreeSettings), "SepiaCheck", 14, 16, 80, 17);
  SepiaCheck->setChecked(true);
  Grid3Button = Place(new QRadioButton(tr("3×3"), FreeSettings), "Grid3Button", 14, 39, 50, 17);
  Grid4Button = Place(new QRadioButton(tr("4×4"), FreeSettings), "Grid4Button", 14, 55, 50, 17);
  Grid5Button = Place(new QRadioButton(tr("5×5"), FreeSettings), "Grid5Button", 14, 72, 50, 17);
  Grid4Button->setChecked(true);

  FolderButton = Place(new QPushButton(tr("Set Picture Folder"), client), "FolderButton", 181, 360, 178, 25);
  FolderButton->setFont(TextFont(PGothicFace, 12));
  FolderButton->setEnabled(false);
  NoPicturesMessage = Place(MakeLabel(client, QString(), TextFont(PGothicFace, 12), Qt::AlignHCenter),
                            "NoPicturesMessage", 8, 389, 518, 17);
  NoPicturesMessage->hide();

  NameEntry = Place(new QGroupBox(tr("NameEntry"), client), "NameEntry", 419, 129, 105, 72);
  NameEdit = Place(new QLineEdit(NameEntry), "NameEdit", 3, 16, 99, 20);
  NameEdit->setFont(NameFont());
  NameOkButton = Place(new QPushButton(tr("OK"), NameEntry), "NameOkButton", 59, 42, 43, 23);
  NameOkButton->setFont(TextFont(PGothicFace, 12));

  for (QGroupBox* box : {StageCaption, ClockCaption, ScoreCaption, FreeSettings, NameEntry}) box->hide();
  // The group boxes show their captions on a line, as a framed box with a title on its border.
  for (QGroupBox* box : {StageCaption, ClockCaption, ScoreCaption, FreeSettings, NameEntry}) box->setFlat(false);

  GameTimer = Named(new QTimer(this), "GameTimer");
  GameTimer->setInterval(ClockIntervalMs);
  // One tick is one tenth on the clock; a precise timer keeps the clock close to real time.
  GameTimer->setTimerType(Qt::PreciseTimer);

  // Keyboard order: the title screen's buttons from top to bottom, as they stand.
  setTabOrder(TimeShockModeButton, StageModeButton);
  setTabOrder(StageModeButton, FreeModeButton);
  setTabOrder(FreeModeButton, QuitButton);
  setTabOrder(QuitButton, NextButton);
  setTabOrder(NextButton, SepiaCheck);
  setTabOrder(SepiaCheck, Grid3Button);
  setTabOrder(Grid3Button, Grid4Button);
  setTabOrder(Grid4Button, Grid5Button);
  setTabOrder(Grid5Button, FolderButton);
  setTabOrder(FolderButton, NameEdit);
  setTabOrder(NameEdit, NameOkButton);
  // The designed geometry already holds "99:99"; the clock is fitted when a game first sets it, so start-up
  // loads no digit face for a hidden label.
}

void MainWindow::ConnectGame() {
  GameControls = std::make_unique<WindowControls>(*GameTimer);
  const std::pair<ControlId, QWidget*> widgets[] = {
      {ControlId::MainImage, MainImage},
      {ControlId::Message, Message},
      {ControlId::HintButton, HintButton},
      {ControlId::QuitButton, QuitButton},
      {ControlId::NextButton, NextButton},
      {ControlId::StageCaption, StageCaption},
      {ControlId::StageValue, StageValue},
      {ControlId::ClockCaption, ClockCaption},
      {ControlId::ClockValue, ClockValue},
      {ControlId::ClockTenths, ClockTenths},
      {ControlId::ScoreCaption, ScoreCaption},
      {ControlId::ScoreValue, ScoreValue},
      {ControlId::FreeSettings, FreeSettings},
      {ControlId::SepiaCheck, SepiaCheck},
      {ControlId::Grid3Button, Grid3Button},
      {ControlId::Grid4Button, Grid4Button},
      {ControlId::Grid5Button, Grid5Button},
      {ControlId::TitleImage, TitleImage},
      {ControlId::WaitMessage, WaitMessage},
      {ControlId::StageModeButton, StageModeButton},
      {ControlId::TimeShockModeButton, TimeShockModeButton},
      {ControlId::FreeModeButton, FreeModeButton},
      {ControlId::FolderButton, FolderButton},
      {ControlId::NameEntry, NameEntry},
      {ControlId::NameOkButton, NameOkButton},
  };
  for (const auto& [id, widget] : widgets) GameControls->Bind(id, widget);
  GameControls->Bind(ControlId::NameEdit, NameEdit, NameEntryTypedLimit);
  GameControls->Bind(ControlId::ReturnToTitleItem, ReturnToTitleItem);
  GameControls->Bind(ControlId::FolderItem, FolderItem);
  GameControls->Bind(ControlId::HighScoresItem, HighScoresItem);
  GameControls->Bind(ControlId::HelpMenu, HelpMenu->menuAction());
  GameControls->TextSet = [this](ControlId id) {
    if (id == ControlId::ClockValue) FitClockValue();
  };
  // The events that come back from the event loop run under the exception guard, as every handler does.
  Host = std::make_unique<WindowHost>(WindowHostParts{
      .Game = Game,
      .Images = Images,
      .Folder = Folder,
      .Ranks = Ranks,
      .FreeBests = FreeBests,
      .Window = *this,
      .MainImage = *MainImage,
      .WaitMessage = *WaitMessage,
      .RevealStepTime = RevealStepTime,
      .MatchScreenDensity = [this] { UseDeviceScale(BoardScale()); },
      .Preparation = Preparation,
      .ScreenScale = [this] { return BoardScale(); },
      .PuzzleComposed = [this] { RunHandler([this] { GameControl->PuzzleComposed(); }); },
      .AnimationTick = [this](AnimationTime now) { RunHandler([this, now] { GameControl->AnimationTick(now); }); },
      .ScanPictureFolder =
          [this] {
            RunHandler([this] {
              GameControl->ScanPictureFolder();
              SayWhetherFolderHasPictures();
            });
            // Start-up's own scan is done: its title screen's next paint is the first one of the whole screen.
            if (AwaitingFirstScan) {
              AwaitingFirstScan = false;
              AwaitingTitlePaint = true;
            }
          },
  });
  GameControl = std::make_unique<GameController>(Game, *GameControls, *Host);
}

void MainWindow::ConnectHandlers() {
  // Every handler runs under the exception guard: an error shows the exception box and the game goes on.
  auto on = [this](auto* sender, auto signal, auto handler) {
    QObject::connect(sender, signal, this, [handler] { RunHandler(handler); });
  };
  auto game = [this](void (GameController::*handler)()) { return [this, handler] { (*GameControl.*handler)(); }; };
  on(StageModeButton, &QPushButton::clicked, game(&GameController::StartStageMode));
  on(TimeShockModeButton, &QPushButton::clicked, game(&GameController::StartTimeShockMode));
  on(FreeModeButton, &QPushButton::clicked, game(&GameController::StartFreeMode));
  on(QuitButton, &QPushButton::clicked, game(&GameController::QuitButtonToTitle));
  on(NextButton, &QPushButton::clicked, game(&GameController::NextPuzzle));
  on(HintButton, &QPushButton::clicked, game(&GameController::ToggleHint));
  on(NameOkButton, &QPushButton::clicked, game(&GameController::ConfirmName));
  // Enter in the name entry confirms the name.
  connect(NameEdit, &QLineEdit::returnPressed, NameOkButton, &QPushButton::click);
  on(GameTimer, &QTimer::timeout, game(&GameController::TimerTick));
  on(ReturnToTitleItem, &QAction::triggered, game(&GameController::AbandonGameToTitle));
  for (QRadioButton* grid : {Grid3Button, Grid4Button, Grid5Button}) {
    on(grid, &QRadioButton::toggled, game(&GameController::FreeGridChosen));
  }
  // The game's own boxes and dialogs keep the application active; another program's window does not.
  on(qApp, &QGuiApplication::applicationStateChanged, [this] { ReportPresence(); });
  on(FolderButton, &QPushButton::clicked, [this] { OpenFolderDialog(); });
  on(FolderItem, &QAction::triggered, [this] { OpenFolderDialog(); });
  on(ExitItem, &QAction::triggered, [this] { close(); });
  on(HighScoresItem, &QAction::triggered, [this] {
    CreateDialogs();
    OpenDialog(*HighScoreWindow);
  });
  on(AboutItem, &QAction::triggered, [this] {
    CreateDialogs();
    OpenDialog(*AboutWindow);
  });
  on(HelpContentsItem, &QAction::triggered,
     [this] { OpenLocalDocument(Q(HelpPageToOpen(Paths, HelpPageOfLanguage().toStdString())), this); });
  on(ZoomInItem, &QAction::triggered, [this] {
    // The next step, or as far as the screen allows when the step would not fit it.
    const int target = std::min(ZoomStepIn(ShownZoom), LargestZoomOnScreen());
    if (target > ShownZoom) ZoomTo(target);
  });
  on(ZoomOutItem, &QAction::triggered, [this] { ZoomTo(ZoomStepOut(ShownZoom)); });
  on(ActualSizeItem, &QAction::triggered, [this] { ZoomTo(ActualSizePercent); });
  on(FullScreenItem, &QAction::triggered, [this] { SetFullScreen(!isFullScreen()); });
  on(LeaveFullScreenItem, &QAction::triggered, [this] { SetFullScreen(false); });

  MainImage->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
    const MouseButton pressed = button == Qt::LeftButton    ? MouseButton::Left
                                : button == Qt::RightButton ? MouseButton::Right
                                                            : MouseButton::Middle;
    RunHandler([&] { GameControl->MainImageMouseDown(pressed, x, y); });
  };
  MainImage->OnMouseMove = [this](Qt::MouseButton, int x, int y) {
    RunHandler([&] { GameControl->MainImageMouseMove(x, y); });
  };
}

void MainWindow::StartUp() {
  const SettingsValues settings = LoadSettings(Paths);
  // The stored position is the outer frame's corner: "xpos" its top edge, "ypos" its left edge.
  StoredTop = settings.WindowTop;
  StoredLeft = settings.WindowLeft;
  PositionStored = settings.PositionStored;
  // The player's zoom, lowered for this run where the screen the window opens on is too small for it.
  PlayersZoom = settings.ZoomPercent;
  if (PositionStored) {
    if (QScreen* opensOn = QGuiApplication::screenAt(QPoint(StoredLeft, StoredTop))) setScreen(opensOn);
  }
  ApplyZoom(std::min(PlayersZoom, LargestZoomOnScreen()));
  ResizeToZoom();
  // No frame is known before the window is shown: the client area stands for it until PlaceFrameOnceFramed.
  move(StoredFramePosition(frameGeometry().size()));
  AwaitingFrame = PlacesWindows;
  Folder.PictureFolder = settings.PictureFolder;
  StoredPictureFolder = settings.StoredPictureFolder;
  Ranks = settings.Ranks;
  FreeBests = settings.FreeBests;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // The sepia curves were built with Images, before this handler; nothing draws from them until a puzzle.
  if (settings.FullScreen) {
    SetFullScreen(true);
  } else {
    show();
  }
  WatchFirstExposure();
  AwaitingFirstScan = true;
  GameControl->ShowTitleScreen(true);
}

void MainWindow::TitleScreenShown() {
  TitleShown = true;
  UseDeviceScale(BoardScale());
  // On a screen of another density the next set-up composes at that density: prepare for it. Queued, so the
  // widgets have taken the new screen's ratio first. Another screen may also allow another zoom.
  if (QWindow* window = windowHandle()) {
    connect(
        window, &QWindow::screenChanged, this,
        [this] {
          RunHandler([this] {
            UpdateZoomItems();
            Host->FollowBoardScale();
          });
        },
        Qt::QueuedConnection);
  }
  Host->PrepareNextPicture();
  // Nothing on the title screen needs them, so they are built once it shows.
  CreateDialogs();
}

QPoint MainWindow::StoredFramePosition(const QSize& frameSize) const {
  const std::optional<QPoint> stored =
      PositionStored ? std::optional<QPoint>(QPoint(StoredLeft, StoredTop)) : std::nullopt;
  return FramePositionOnScreens(AvailableScreenAreas(), frameSize, stored);
}

void MainWindow::PlaceFrameOnceFramed() {
  AwaitingFrame = false;
  // The platform window knows the frame as soon as the window manager has set it; the widget learns it later.
  const QWindow* window = windowHandle();
  const QMargins margins = window != nullptr ? window->frameMargins() : QMargins();
  // Without a window manager frame and client coincide, and the window already lies where it belongs.
  if (margins.isNull() || isFullScreen() || isMaximized()) return;
  NormalFrameMargins = margins;
  // The frame may take the zoom beyond the screen where the client area alone fitted.
  const int fitting = std::min(ShownZoom, LargestZoomOnScreen());
  if (fitting != ShownZoom) {
    ApplyZoom(fitting);
    ResizeToZoom();
  }
  const QPoint frame =
      StoredFramePosition(size() + QSize(margins.left() + margins.right(), margins.top() + margins.bottom()));
  if (FramePosition() == frame) return;
  // The client area's place, not the frame's: the widget's own geometry stays in step, so a later resize
  // by its layout does not send the old place again.
  setGeometry(QRect(frame + QPoint(margins.left(), margins.top()), size()));
}

QPoint MainWindow::FramePosition() const {
  const QWindow* window = windowHandle();
  if (window == nullptr || !isVisible()) return pos();
  // Maximized or full screen, the place kept is the one the window returns to.
  if (isMaximized() || isFullScreen()) {
    return normalGeometry().topLeft() - QPoint(NormalFrameMargins.left(), NormalFrameMargins.top());
  }
  const QMargins margins = window->frameMargins();
  NormalFrameMargins = margins;
  return geometry().topLeft() - QPoint(margins.left(), margins.top());
}

bool MainWindow::Decoding() const { return Host->SettingUp() || Preparation.Busy(); }

void MainWindow::WriteSettings() {
  // A decode still running beside it reads pictures only; the settings do not wait for it.
  // A drag just before the end is the player's zoom too.
  if (SizeSettles->isActive() && !ClosedFullScreen) SizeSettled();
  SettingsValues settings;
  // Where the window's position cannot be known, the player's stored one is kept rather than the 0, 0 the
  // platform reports.
  const QPoint frame = ClosedFramePosition.value_or(FramePosition());
  settings.WindowTop = PlacesWindows ? frame.y() : StoredTop;
  settings.WindowLeft = PlacesWindows ? frame.x() : StoredLeft;
  settings.PictureFolder = Folder.PictureFolder;
  settings.StoredPictureFolder = StoredPictureFolder;
  settings.Ranks = Ranks;
  settings.FreeBests = FreeBests;
  settings.ZoomPercent = PlayersZoom;
  settings.FullScreen = ClosedFramePosition ? ClosedFullScreen : isFullScreen();
  SaveSettings(Paths, settings);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Before anything else: the close box, the menu's exit, a signal and the session's end all come here.
  RunHandler([this] { GameControl->RecordOpenNameEntry(); });
  ClosedFramePosition = FramePosition();
  ClosedFullScreen = isFullScreen();
  event->accept();
  // Ends the event loop (the dialogs may still be open; closing the main window ends the program).
  QCoreApplication::exit(0);
}

namespace {

std::optional<ArrowKey> ArrowOf(const QKeyEvent& key) {
  // Plain arrows only (the keypad's included); with Shift, Ctrl or Alt a key keeps its usual meaning.
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
  switch (key.key()) {
    case Qt::Key_Left: return ArrowKey::Left;
    case Qt::Key_Up: return ArrowKey::Up;
    case Qt::Key_Right: return ArrowKey::Right;
    case Qt::Key_Down: return ArrowKey::Down;
    default: return std::nullopt;
  }
}

bool KeyResumesGame(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_F11: return false;
    default: break;
  }
  // A menu's Alt combination opens its menu.
  if (key.modifiers() & Qt::AltModifier) return false;
  // The zoom keys zoom.
  const bool zoomKey =
      key.key() == Qt::Key_Plus || key.key() == Qt::Key_Equal || key.key() == Qt::Key_Minus || key.key() == Qt::Key_0;
  return !(zoomKey && (key.modifiers() & Qt::ControlModifier));
}

}  // namespace

void MainWindow::ReportPresence() {
  GameControl->WindowPresenceChanged({.Minimized = isMinimized(),
                                      .Active = QGuiApplication::applicationState() == Qt::ApplicationActive,
                                      .ActivationKnown = PlatformTellsActivation()});
}

bool MainWindow::ResumeOnPress(QObject* watched, QEvent* event) {
  if (!GameControl->Paused()) return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) {
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return false;
  if (QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr) return false;
  if (type == QEvent::KeyPress) {
    if (!KeyResumesGame(*static_cast<QKeyEvent*>(event))) return false;
  } else {
    // The board is hidden: the press lands on whatever lies under its rectangle.
    const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    if (!MainImage->geometry().contains(MainImage->parentWidget()->mapFromGlobal(at))) return false;
  }
  RunHandler([this] { GameControl->ResumeFromPause(); });
  return true;
}

void MainWindow::WatchEvents() {
  new EventWatch(NameEntry, QEvent::Show, this, [this](QObject*, QEvent* event) {
    if (!event->spontaneous()) OfferNameEntry();
    return false;
  });
  new EventWatch(ZoomArea, QEvent::Resize, this, [this](QObject*, QEvent*) {
    CentreClient();
    return false;
  });
  new EventWatch(StageModeButton, QEvent::Paint, this, [this](QObject*, QEvent*) {
    if (!AwaitingTitlePaint) return false;
    // Drawn (by an expose or an update, whichever comes first): the player sees the title screen. What
    // start-up put off follows from the event loop.
    AwaitingTitlePaint = false;
    QTimer::singleShot(0, this, [this] { RunHandler([this] { TitleScreenShown(); }); });
    return false;
  });
  // Keys and presses anywhere in the window: while paused, the one that resumes; in a puzzle, the arrow keys.
  new EventWatch(qApp, QEvent::KeyPress, this, [this](QObject* watched, QEvent* event) {
    return ResumeOnPress(watched, event) || ArrowKeyPressed(watched, *static_cast<QKeyEvent*>(event));
  });
  for (const QEvent::Type press : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
    new EventWatch(qApp, press, this,
                   [this](QObject* watched, QEvent* event) { return ResumeOnPress(watched, event); });
  }
}

void MainWindow::WatchFirstExposure() {
  QWindow* window = windowHandle();
  if (!AwaitingFrame || window == nullptr) return;
  new EventWatch(window, QEvent::Expose, this, [this](QObject*, QEvent*) {
    if (AwaitingFrame) PlaceFrameOnceFramed();
    return false;
  });
}

bool MainWindow::ArrowKeyPressed(QObject* receiver, const QKeyEvent& key) {
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (widget == nullptr || widget->window() != this || qobject_cast<QLineEdit*>(widget) != nullptr) return false;
  if (QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr) return false;
  if (!InPuzzle(Game.State)) return false;
  const std::optional<ArrowKey> arrow = ArrowOf(key);
  if (!arrow) return false;
  RunHandler([&] { GameControl->ArrowKeyDown(*arrow); });
  return true;
}

void MainWindow::SayWhetherFolderHasPictures() {
  NoPicturesMessage->setVisible(Folder.PictureCount == 0);
  if (Folder.PictureCount != 0) return;
  const QString text = tr("No pictures in %1");
  // The folder's path gives up its middle to fit, so that both its start and the folder's own name show.
  const QFontMetrics metrics = NoPicturesMessage->fontMetrics();
  const int width = NoPicturesMessage->contentsRect().width();
  const QString folder = QDir::toNativeSeparators(Q(Folder.PictureFolder));
  // The widths of the two parts are rounded apart, and ink may reach past the line: at some sizes the path gives
  // up a pixel or two more.
  for (int room = width - metrics.horizontalAdvance(text.arg(QString()));; --room) {
    NoPicturesMessage->setText(text.arg(metrics.elidedText(folder, Qt::ElideMiddle, std::max(room, 0))));
    const QMargins ink = InkOverflow(*NoPicturesMessage);
    if (room <= 0 || (NoPicturesMessage->sizeHint().width() <= width && ink.left() == 0 && ink.right() == 0)) break;
  }
}

void MainWindow::OfferNameEntry() {
  // The offered name is typed over at once, or taken with Enter.
  NameEdit->setFocus(Qt::OtherFocusReason);
  NameEdit->selectAll();
}

void MainWindow::CreateDialogs() {
  if (FolderWindow != nullptr) return;
  FolderWindow = new FolderDialog(this, Folder.PictureFolder,
                                  [this](bool folderChanged) { GameControl->ShowTitleScreen(folderChanged); });
  HighScoreWindow = new HighScoreDialog(this, Ranks, FreeBests);
  AboutWindow = new AboutDialog(this);
  for (QWidget* dialog : std::initializer_list<QWidget*>{FolderWindow, HighScoreWindow, AboutWindow})
    ZoomControls(*dialog, ShownZoom);
}

void MainWindow::OpenFolderDialog() {
  CreateDialogs();
  DisableTitleButtons(*GameControls);
  OpenDialog(*FolderWindow);
}

void MainWindow::OpenDialog(QWidget& dialog) {
  CenterOver(dialog, *this);
  ShowDialog(dialog);
}

void MainWindow::UseDeviceScale(DeviceScale scale) {
  if (Images.HasSurfaces() && scale == Images.Scale()) return;
  Images.SetScale(scale);
  MainImage->SetSurface(&Images.MainImage);
}

DeviceScale MainWindow::BoardScale() const { return BoardDeviceScale(devicePixelRatioF(), ShownZoom); }

void MainWindow::FitClockValue() {
  ClockFitted = true;
  const int width = ClockValue->fontMetrics().horizontalAdvance(ClockValue->text());
  const int right = Zoomed(ClockValueRight, ShownZoom);
  ClockValue->setGeometry(right - width, ClockValue->y(), width, ClockValue->height());
}

void MainWindow::ApplyZoom(int percent) {
  ShownZoom = percent;
  SetZoomOf(*this, percent);
  // The folder's path is elided anew for the zoomed width; the old text would only stretch the label.
  const bool sayNoPictures = !NoPicturesMessage->isHidden();
  if (sayNoPictures) NoPicturesMessage->clear();
  ZoomControls(*Client, percent);
  if (ClockFitted) FitClockValue();
  if (sayNoPictures) SayWhetherFolderHasPictures();
  menuBar()->setFont(Zoomed(MenuBarFont, percent));
  for (QMenu* menu : {GameMenu, ViewMenu, HelpMenu}) {
    SetZoomOf(*menu, percent);
    menu->setFont(Zoomed(MenuFont, percent));
  }
  if (FolderWindow != nullptr) {
    for (QWidget* dialog : std::initializer_list<QWidget*>{FolderWindow, HighScoreWindow, AboutWindow})
      ZoomControls(*dialog, percent);
  }
  CentreClient();
  UpdateZoomItems();
  if (TitleShown) ZoomSettles->start();
}

void MainWindow::ZoomTo(int percent) {
  if (isFullScreen()) return;
  percent = std::clamp(percent, ActualSizePercent, LargestZoomPercent);
  PlayersZoom = percent;
  if (isMaximized()) showNormal();
  ApplyZoom(percent);
  ResizeToZoom();
}

void MainWindow::SetFullScreen(bool on) {
  if (on == isFullScreen()) return;
  if (on) {
    MaximizedBeforeFullScreen = isMaximized();
    showFullScreen();
  } else if (MaximizedBeforeFullScreen) {
    showMaximized();
  } else {
    // Back to the normal size, and so to the zoom from before (changeEvent).
    showNormal();
  }
}

QSize MainWindow::WindowSizeAt(int percent) const {
  const QSize client = Zoomed(QSize(MainClientWidth, MainClientHeight), percent);
  return {client.width(), MenuBarHeightAt(percent) + client.height()};
}

int MainWindow::MenuBarHeightAt(int percent) const {
  const auto known = MenuBarHeights.find(percent);
  if (known != MenuBarHeights.end()) return known->second;
  if (MenuBarProbe == nullptr) {
    // The same texts in the same style; never shown, so measuring it disturbs nothing of the window's.
    MenuBarProbe = std::make_unique<QMenuBar>();
    for (QAction* action : menuBar()->actions()) MenuBarProbe->addAction(action->text());
  }
  SetZoomOf(*MenuBarProbe, percent);
  MenuBarProbe->setFont(Zoomed(MenuBarFont, percent));
  const int height = MenuBarProbe->sizeHint().height();
  MenuBarHeights[percent] = height;
  return height;
}

int MainWindow::ZoomFitting(const QSize& size) const {
  return LargestZoomThat([&](int percent) {
    const QSize needed = WindowSizeAt(percent);
    return needed.width() <= size.width() && needed.height() <= size.height();
  });
}

int MainWindow::LargestZoomOnScreen() const {
  const QScreen* shownOn = screen();
  if (shownOn == nullptr) return LargestZoomPercent;
  const QRect area = shownOn->availableGeometry();
  const QWindow* window = windowHandle();
  const QMargins frame =
      window != nullptr && !isFullScreen() && !isMaximized() ? window->frameMargins() : NormalFrameMargins;
  return LargestZoomThat([&](int percent) {
    const QSize needed = WindowSizeAt(percent);
    return needed.width() + frame.left() + frame.right() <= area.width() &&
           needed.height() + frame.top() + frame.bottom() <= area.height();
  });
}

void MainWindow::ResizeToZoom() {
  NormalSize = WindowSizeAt(ShownZoom);
  resize(NormalSize);
}

void MainWindow::CentreClient() {
  const QSize area = ZoomArea->size();
  const QSize client = Client->size();
  Client->move(std::max(0, (area.width() - client.width()) / 2), std::max(0, (area.height() - client.height()) / 2));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FollowSize();
  if (!isMaximized() && !isFullScreen()) SizeSettles->start();
}

void MainWindow::FollowSize() {
  const int fitting = ZoomFitting(size());
  if (fitting != ShownZoom) ApplyZoom(fitting);
  CentreClient();
}

void MainWindow::SizeSettled() {
  if (isMaximized() || isFullScreen() || isMinimized() || size() == NormalSize) return;
  // A drag of the frame's edge: the player's zoom. A maximize, full screen or the window's own resize is not.
  NormalSize = size();
  PlayersZoom = ShownZoom;
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
  const bool enlarged = isMaximized() || isFullScreen();
  // The size that came with a maximize was no drag.
  if (enlarged) SizeSettles->stop();
  // Back to normal: to the normal size, where a window manager or platform does not restore it itself.
  if (!enlarged && !isMinimized() && (before & (Qt::WindowMaximized | Qt::WindowFullScreen)) && size() != NormalSize) {
    resize(NormalSize);
  }
  FollowSize();
  RunHandler([this] { ReportPresence(); });
  FullScreenItem->setChecked(isFullScreen());
  LeaveFullScreenItem->setEnabled(isFullScreen());
  UpdateZoomItems();
}

void MainWindow::UpdateZoomItems() {
  const bool full = isFullScreen();
  ZoomInItem->setEnabled(!full && ShownZoom < LargestZoomOnScreen());
  ZoomOutItem->setEnabled(!full && ShownZoom > ActualSizePercent);
  ActualSizeItem->setEnabled(!full);
}

}  // namespace kobaltix
