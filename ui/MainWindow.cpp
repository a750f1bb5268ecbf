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
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include "AboutDialog.h"
#include "Animation.h"
#include "ApplicationTitle.h"
#include "DialogPlacement.h"
#include "EmbeddedPictures.h"
#include "ExceptionBox.h"
#include "FolderDialog.h"
#include "Fonts.h"
#include "HighScoreDialog.h"
#include "ImageView.h"
#include "Language.h"
#include "LatchingButton.h"
#include "OpenDocument.h"
#include "Screens.h"
#include "Settings.h"
#include "WindowPlacement.h"
#include "Windows.h"

namespace kobaltix {

bool PlacesWindowsOn(const QString& platformName) {
  // A Wayland client can neither read nor choose where its windows lie.
  return !platformName.startsWith(QStringLiteral("wayland"), Qt::CaseInsensitive);
}

bool PlatformPlacesWindows() { return PlacesWindowsOn(QGuiApplication::platformName()); }

namespace {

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
  // Fixed single border: minimise and close, no maximise, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  auto* client = new QWidget(this);
  client->setFixedSize(MainClientWidth, MainClientHeight);
  // The menu bar keeps the application's font (the system's, in the language's face where it has one);
  // everything in the client area uses the window font.
  client->setFont(WindowFont());
  setCentralWidget(client);

  BuildMenu();
  BuildControls(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  move(0, 0);

  ConnectGame();
  Game.State = GameState::Idle;
  ConnectHandlers();
  qApp->installEventFilter(this);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::BuildMenu() {
  QMenuBar* menu = menuBar();
  GameMenu = Named(menu->addMenu(tr("&Game")), "GameMenu");
  ReturnToTitleItem = Named(GameMenu->addAction(tr("Back to &Title")), "ReturnToTitleItem");
  GameMenu->addSeparator();
  ExitItem = Named(GameMenu->addAction(tr("E&xit")), "ExitItem");
  FolderItem = Named(menu->addAction(tr("&Choose Folder…")), "FolderItem");
  HighScoresItem = Named(menu->addAction(tr("High Sco&res")), "HighScoresItem");
  HelpMenu = Named(menu->addMenu(tr("&Help")), "HelpMenu");
  HelpContentsItem = Named(HelpMenu->addAction(tr("&Contents")), "HelpContentsItem");
  HelpMenu->addSeparator();
  AboutItem = Named(HelpMenu->addAction(tr("&About")), "AboutItem");
}

void MainWindow::BuildControls(QWidget* client) {
  // Creation order is drawing order: a later control lies above an earlier one (Message over MainImage).
  MainImage = Place(new ImageView(client), "MainImage", 2, 8, 400, 400);
  MainImage->SetSurface(&Images.MainImage, Images.Scale());
  MainImage->hide();

  Message = Place(MakeLabel(client, GameCaptionText("Game Over"), MessageFont(), Qt::AlignHCenter), "Message", 86, 144,
                  232, 40);
  Message->setAttribute(Qt::WA_TransparentForMouseEvents);
  Message->hide();

  HintButton = Place(new LatchingButton(GameCaptionText("Hint"), client), "HintButton", 419, 344, 105, 26);
  HintButton->hide();

  TitleImage = Place(new QLabel(client), "TitleImage", 102, 95, 335, 88);
  TitleImage->setPixmap(TitleLogo(devicePixelRatioF()));

  WaitMessage =
      Place(MakeLabel(client, tr("WAIT A MINUTES..."), WaitFont(), Qt::AlignHCenter), "WaitMessage", 197, 208, 146, 16);
  WaitMessage->setAutoFillBackground(true);
  WaitMessage->hide();

  StageModeButton = Place(new QPushButton(tr("Stage Mode"), client), "StageModeButton", 181, 274, 178, 25);
  TimeShockModeButton = Place(new QPushButton(tr("Time Shock Mode"), client), "TimeShockModeButton", 181, 243, 178, 25);
  FreeModeButton = Place(new QPushButton(tr("Free Mode"), client), "FreeModeButton", 181, 305, 178, 25);
  for (QPushButton* button : {StageModeButton, TimeShockModeButton, FreeModeButton}) button->setEnabled(false);

  QuitButton = Place(new QPushButton(tr("Quit"), client), "QuitButton", 419, 376, 44, 25);
  NextButton = Place(new QPushButton(GameCaptionText("Next"), client), "NextButton", 480, 376, 44, 25);
  QuitButton->hide();
  NextButton->hide();

  StageCaption = Place(new QGroupBox(GameCaptionText("Stage"), client), "StageCaption", 418, 8, 106, 34);
  StageValue = Place(MakeLabel(StageCaption, GameCaptionText("Free Mode"), DigitsFont(), Qt::AlignRight), "StageValue",
                     12, 15, 91, 16);
  ClockCaption = Place(new QGroupBox(GameCaptionText("Time Limit"), client), "ClockCaption", 418, 48, 106, 35);
  ClockValue = Place(MakeLabel(ClockCaption, QStringLiteral("99:99"), DigitsFont(), Qt::AlignRight), "ClockValue", 46,
                     16, 40, 16);
  ClockValueRight = ClockValue->x() + ClockValue->width();
  ClockTenths = Place(MakeLabel(ClockCaption, QStringLiteral(".9"), SmallDigitsFont(), Qt::AlignRight), "ClockTenths",
                      89, 19, 14, 13);
  ScoreCaption = Place(new QGroupBox(GameCaptionText("Score"), client), "ScoreCaption", 419, 89, 105, 34);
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
      .Window = *this,
      .MainImage = *MainImage,
      .WaitMessage = *WaitMessage,
      .RevealStepTime = RevealStepTime,
      .MatchScreenDensity = [this] { UseDeviceScale(DeviceScale(devicePixelRatioF())); },
      .Preparation = Preparation,
      .ScreenScale = [this] { return DeviceScale(devicePixelRatioF()); },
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
  on(QuitButton, &QPushButton::clicked, game(&GameController::QuitToTitle));
  on(NextButton, &QPushButton::clicked, game(&GameController::NextPuzzle));
  on(HintButton, &QPushButton::clicked, game(&GameController::ToggleHint));
  on(NameOkButton, &QPushButton::clicked, game(&GameController::ConfirmName));
  // Enter in the name entry confirms the name.
  connect(NameEdit, &QLineEdit::returnPressed, NameOkButton, &QPushButton::click);
  on(GameTimer, &QTimer::timeout, game(&GameController::TimerTick));
  on(ReturnToTitleItem, &QAction::triggered, game(&GameController::ReturnToTitle));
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
  // The layout fixes the window's size only when it is first shown; the placement needs it now. No frame is
  // known before the window is shown: the client area stands for it until PlaceFrameOnceFramed.
  layout()->activate();
  move(StoredFramePosition(frameGeometry().size()));
  AwaitingFrame = PlacesWindows;
  Folder.PictureFolder = settings.PictureFolder;
  StoredPictureFolder = settings.StoredPictureFolder;
  Ranks = settings.Ranks;
  FreeBests = settings.FreeBests;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // The sepia curves were built with Images, before this handler; nothing draws from them until a puzzle.
  show();
  AwaitingFirstScan = true;
  GameControl->ShowTitleScreen(true);
}

void MainWindow::TitleScreenShown() {
  UseDeviceScale(DeviceScale(devicePixelRatioF()));
  // On a screen of another density the next set-up composes at that density: prepare for it. Queued, so the
  // widgets have taken the new screen's ratio first.
  if (QWindow* window = windowHandle()) {
    connect(
        window, &QWindow::screenChanged, this, [this] { RunHandler([this] { Host->PrepareNextPicture(); }); },
        Qt::QueuedConnection);
  }
  Host->PrepareNextPicture();
  // Nothing on the title screen needs them, so they are built once it shows.
  CreateDialogs();
}

QPoint MainWindow::StoredFramePosition(const QSize& frameSize) const {
  return FramePositionOnScreens(AvailableScreenAreas(), frameSize, QPoint(StoredLeft, StoredTop));
}

void MainWindow::PlaceFrameOnceFramed() {
  AwaitingFrame = false;
  // The platform window knows the frame as soon as the window manager has set it; the widget learns it later.
  const QWindow* window = windowHandle();
  const QMargins margins = window != nullptr ? window->frameMargins() : QMargins();
  // Without a window manager frame and client coincide, and the window already lies where it belongs.
  if (margins.isNull()) return;
  const QPoint frame = StoredFramePosition(window->frameGeometry().size());
  if (FramePosition() == frame) return;
  // The client area's place, not the frame's: the widget's own geometry stays in step, so a later resize
  // by its layout does not send the old place again.
  setGeometry(QRect(frame + QPoint(margins.left(), margins.top()), size()));
}

QPoint MainWindow::FramePosition() const {
  const QWindow* window = windowHandle();
  if (window == nullptr || !isVisible()) return pos();
  const QMargins margins = window->frameMargins();
  return geometry().topLeft() - QPoint(margins.left(), margins.top());
}

bool MainWindow::Decoding() const { return Host->SettingUp() || Preparation.Busy(); }

void MainWindow::WriteSettings() {
  // A decode still running beside it reads pictures only; the settings do not wait for it.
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
  SaveSettings(Paths, settings);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Before anything else: the close box, the menu's exit, a signal and the session's end all come here.
  RunHandler([this] { GameControl->RecordOpenNameEntry(); });
  ClosedFramePosition = FramePosition();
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

}  // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched == NameEntry && !event->spontaneous()) OfferNameEntry();
  if (AwaitingFrame && event->type() == QEvent::Expose && watched == windowHandle()) PlaceFrameOnceFramed();
  if (event->type() == QEvent::Paint && watched == StageModeButton && AwaitingTitlePaint) {
    // Drawn (by an expose or an update, whichever comes first): the player sees the title screen. What
    // start-up put off follows from the event loop.
    AwaitingTitlePaint = false;
    QTimer::singleShot(0, this, [this] { RunHandler([this] { TitleScreenShown(); }); });
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this || qobject_cast<QLineEdit*>(widget) != nullptr) return false;
  if (QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr) return false;
  // Outside a puzzle the arrows keep their usual work (the grid size's radio buttons, focus between buttons).
  const GameState state = Game.State;
  if (state != GameState::SettingUp && state != GameState::Countdown && state != GameState::Playing &&
      state != GameState::Hint && state != GameState::Sliding) {
    return false;
  }
  const std::optional<ArrowKey> arrow = ArrowOf(*static_cast<QKeyEvent*>(event));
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
  int room = width - metrics.horizontalAdvance(text.arg(QString()));
  const QString folder = QDir::toNativeSeparators(Q(Folder.PictureFolder));
  // Measured apart, the words and the path can come to a pixel less than the whole line the label lays out, and
  // a glyph at either end may reach past its advance: narrower until the whole line's ink is inside.
  const auto fits = [&](const QString& line) {
    const QRect laidOut = metrics.boundingRect(QRect(0, 0, width, 1000), Qt::AlignHCenter, line);
    const QRect ink = metrics.tightBoundingRect(line).translated(laidOut.left(), 0);
    return laidOut.width() <= width && ink.left() >= 0 && ink.right() < width;
  };
  QString shown;
  do {
    shown = text.arg(metrics.elidedText(folder, Qt::ElideMiddle, std::max(room, 0)));
  } while (!fits(shown) && --room >= 0);
  NoPicturesMessage->setText(shown);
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

void MainWindow::UseDeviceScale(int32_t scale) {
  if (scale == Images.Scale() && MainImage->ShownScale() == scale) return;
  Images.SetScale(scale);
  MainImage->SetSurface(&Images.MainImage, Images.Scale());
}

void MainWindow::FitClockValue() {
  const int width = ClockValue->fontMetrics().horizontalAdvance(ClockValue->text());
  ClockValue->setGeometry(ClockValueRight - width, ClockValue->y(), width, ClockValue->height());
}

}  // namespace kobaltix
