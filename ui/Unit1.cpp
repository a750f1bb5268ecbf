// The main window as a form: building its controls and menu, binding them for the game, its handlers.
#include "Unit1.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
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

#include "Animation.h"
#include "ApplicationTitle.h"
#include "EmbeddedPictures.h"
#include "ExceptionBox.h"
#include "Fonts.h"
#include "HintButton.h"
#include "ImageView.h"
#include "OpenDocument.h"
#include "Settings.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Windows.h"

namespace kobaltix {

// Runs the main window from construction to the saving of settings. The constructor makes the menu
// and controls first, since ConnectGame then binds those pointers to the ids the game knows them
// by, and ConnectHandlers last wires signals to a controller that must already exist. From then on
// clicks, clock ticks, mouse events and arrow keys pass through RunHandler into GameControl, which
// acts back on the window through GameControls and Host. Game, Images, Folder and Ranks are shared
// by reference between these parts. FormCreate has to run before the event loop and FormClose
// after it.
TMainForm* MainForm = nullptr;

// Compares the start of the name without regard to case, so "Wayland-EGL" gives false while "xcb"
// gives true.
bool PlacesWindowsOn(const QString& platformName) {
  // A Wayland client can neither read nor choose where its windows lie.
  return !platformName.startsWith(QStringLiteral("wayland"), Qt::CaseInsensitive);
}

// The form's PlacesWindows member is initialised from this, so the application object, which
// settles the platform, has to exist before the form is constructed.
bool PlatformPlacesWindows() { return PlacesWindowsOn(QGuiApplication::platformName()); }

namespace {

// Passes the byte count along with the pointer, so the text is decoded as UTF-8 to its full length
// and does not end at an embedded zero byte.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Hands back the widget under its own type, so creating, placing and storing fit in one
// expression. Coordinates count from the parent: Stage2 at 12, 15 inside Stage1 at 418, 8 lies at
// 430, 23 in the client area.
template <typename W>
W* Place(W* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
  return widget;
}

// Callers choose the horizontal alignment; the top alignment is added here. Plain text keeps Qt
// from reading a label's content as markup.
QLabel* MakeLabel(QWidget* parent, const char* text, const QFont& font, Qt::Alignment align) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->setAlignment(align | Qt::AlignTop);
  return label;
}

}  // namespace

TMainForm::TMainForm(GamePaths paths) : QMainWindow(nullptr), Paths(std::move(paths)) {
  setWindowTitle(QString::fromUtf8(ApplicationTitle));
  setWindowIcon(ProgramIcon());
  // Fixed single border: minimise and close, no maximise, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  auto* client = new QWidget(this);
  client->setFixedSize(MainClientWidth, MainClientHeight);
  // The menu bar keeps the system's menu font; everything in the client area uses the window font.
  client->setFont(WindowFont());
  setCentralWidget(client);

  BuildMenu();
  BuildControls(client);
  // The window takes its size from the layout: the fixed client area plus whatever height the menu
  // bar needs in the system's font. Setting a window size in numbers would cut into the client
  // area when that font is larger.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  move(0, 0);

  ConnectGame();
  // eventFilter reads this state, so it is set before the filter is installed; while it is gsIdle
  // the arrow keys pass through untouched.
  Game.GameState = gsIdle;
  ConnectHandlers();
  qApp->installEventFilter(this);
}

TMainForm::~TMainForm() {
  // Done before the members are destroyed, so no key press can reach eventFilter while Game and
  // GameControl are being taken down.
  qApp->removeEventFilter(this);
  // Cleared just when it names this window, so destroying another instance leaves the pointer to
  // the current one intact.
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::BuildMenu() {
  MainMenu1 = menuBar();
  N1 = MainMenu1->addMenu(QStringLiteral("ゲーム(&G)"));
  N2 = N1->addAction(QStringLiteral("タイトルへ戻る(&T)"));
  N10 = N1->addSeparator();
  N4 = N1->addAction(QStringLiteral("終了(&X)"));
  // C1 and N5 sit on the bar itself, not in a menu, so choosing one triggers its handler at once.
  C1 = MainMenu1->addAction(QStringLiteral("設定(&C)"));
  N5 = MainMenu1->addAction(QStringLiteral("ハイスコア(&R)"));
  N6 = MainMenu1->addMenu(QStringLiteral("ヘルプ(&H)"));
  N7 = N6->addAction(QStringLiteral("目次(&C)"));
  N8 = N6->addSeparator();
  N9 = N6->addAction(QStringLiteral("バージョン情報(&A)"));
}

// Every control has the client widget or a group box as its parent, so Qt deletes them with the
// window, and hiding a group box hides what is inside it.
void TMainForm::BuildControls(QWidget* client) {
  // Creation order is drawing order: a later control lies above an earlier one (Message over MainImage).
  MainImage = Place(new TImageView(client), 2, 8, 400, 400);
  // The view is given the address of a member of Images together with its scale. When the scale
  // changes, UseDeviceScale has to make this call again.
  MainImage->SetSurface(&Images.MainImage, Images.Scale());
  MainImage->hide();
  BMP = Place(new TImageView(client), 72, 23, 33, 33);
  BMP->SetSurface(&Images.SkinSheet);
  BufferImage = Place(new TImageView(client), 24, 16, 400, 800);
  BufferImage->SetSurface(&Images.BufferImage, Images.Scale());
  CompleteImage = Place(new TImageView(client), 144, 8, 400, 400);
  CompleteImage->SetSurface(&Images.CompleteImage, Images.Scale());
  // ConnectGame binds no ControlId to these three, so the game has no way to show or enable them
  // through its controls.
  for (TImageView* hidden : {BMP, BufferImage, CompleteImage}) {
    hidden->hide();
    hidden->setEnabled(false);
  }

  Message = Place(MakeLabel(client, "Game Over", MessageFont(), Qt::AlignHCenter), 109, 144, 186, 37);
  // The label lies across the middle of MainImage; clicks and moves over it have to reach the
  // picture below.
  Message->setAttribute(Qt::WA_TransparentForMouseEvents);
  Message->hide();

  Hint = Place(new THintButton(QStringLiteral("Hint"), client), 419, 344, 105, 26);
  Hint->hide();

  TitleImage = Place(new QLabel(client), 102, 95, 335, 88);
  TitleImage->setPixmap(TitleLogo(devicePixelRatioF()));

  WaitMessage = Place(MakeLabel(client, "WAIT A MINUTES...", WaitFont(), Qt::AlignHCenter), 197, 208, 146, 16);
  // The label's rectangle falls wholly inside that of MainImage, so it paints its own background
  // to keep the letters readable over a picture.
  WaitMessage->setAutoFillBackground(true);
  WaitMessage->hide();

  StageMode = Place(new QPushButton(QStringLiteral("Stage Mode"), client), 181, 274, 178, 25);
  TimeShockMode = Place(new QPushButton(QStringLiteral("Time Shock Mode"), client), 181, 243, 178, 25);
  FreeMode = Place(new QPushButton(QStringLiteral("Free Mode"), client), 181, 305, 178, 25);
  // These start disabled, like ConfigButton below, and nothing in this form enables them. That is
  // left to the game, which first gets control in FormCreate, so no mode can be started before
  // then.
  for (QPushButton* button : {StageMode, TimeShockMode, FreeMode}) button->setEnabled(false);

  Action1 = Place(new QPushButton(QStringLiteral("Quit"), client), 419, 376, 44, 25);
  Action2 = Place(new QPushButton(QStringLiteral("Next"), client), 480, 376, 44, 25);
  Action1->hide();
  Action2->hide();

  Stage1 = Place(new QGroupBox(QStringLiteral("Stage"), client), 418, 8, 106, 34);
  Stage2 = Place(MakeLabel(Stage1, "Free Mode", DigitsFont(), Qt::AlignRight), 12, 15, 91, 16);
  Time1 = Place(new QGroupBox(QStringLiteral("Time Limit"), client), 418, 48, 106, 35);
  // The left edge of 46 plus the width of 40 gives the right edge of 86 that FitTime2 holds in
  // place. Time3, with the tenths, starts at 89, so moving either label means adjusting the other
  // and that constant.
  Time2 = Place(MakeLabel(Time1, "99:99", DigitsFont(), Qt::AlignRight), 46, 16, 40, 16);
  Time3 = Place(MakeLabel(Time1, ".9", SmallDigitsFont(), Qt::AlignRight), 89, 19, 14, 13);
  Score1 = Place(new QGroupBox(QStringLiteral("Score"), client), 419, 89, 105, 34);
  Score2 = Place(MakeLabel(Score1, "999,999", DigitsFont(), Qt::AlignRight), 25, 16, 77, 16);

  Setting = Place(new QGroupBox(QStringLiteral("Setting"), client), 416, 225, 108, 96);
  GrayScale = Place(new QCheckBox(QStringLiteral("Sepia"), Setting), 14, 16, 80, 17);
  GrayScale->setChecked(true);
  Bunkatsu3 = Place(new QRadioButton(QStringLiteral("3×3"), Setting), 14, 39, 48, 17);
  Bunkatsu4 = Place(new QRadioButton(QStringLiteral("4×4"), Setting), 14, 55, 48, 17);
  Bunkatsu5 = Place(new QRadioButton(QStringLiteral("5×5"), Setting), 14, 72, 48, 17);
  // Radio buttons with the same parent exclude one another, so this choice of 4×4 also keeps the
  // other two unchecked.
  Bunkatsu4->setChecked(true);

  ConfigButton = Place(new QPushButton(QStringLiteral("画像フォルダ設定"), client), 181, 360, 178, 25);
  ConfigButton->setEnabled(false);

  NameEntry = Place(new QGroupBox(QStringLiteral("NameEntry"), client), 419, 129, 105, 72);
  RankName = Place(new QLineEdit(NameEntry), 3, 16, 99, 20);
  RankName->setFont(NameFont());
  RankName->setMaxLength(NameEntryTypedLimit);
  // A longer name, pre-filled from the settings file, is kept whole; the limit then follows the text down as
  // the player deletes, so typing never makes a name longer than the limit or than it already is.
  connect(RankName, &QLineEdit::textChanged, RankName, [this](const QString& text) {
    // With a pre-filled name of 15 units the limit is 15; deleting one makes it 14, and so on down
    // to 12, where it stays for shorter texts.
    const int limit = std::max<int>(NameEntryTypedLimit, int(text.size()));
    // Ordinary typing below the limit ends here, so the field is not reset on each keystroke.
    if (RankName->maxLength() == limit) return;
    // Setting the limit puts the cursor at the end; the player keeps editing where they were.
    const int cursor = RankName->cursorPosition();
    RankName->setMaxLength(limit);
    RankName->setCursorPosition(cursor);
  });
  NameOK = Place(new QPushButton(QStringLiteral("OK"), NameEntry), 59, 42, 43, 23);

  for (QGroupBox* box : {Stage1, Time1, Score1, Setting, NameEntry}) box->hide();
  // The group boxes show their captions on a line, as a framed box with a title on its border.
  for (QGroupBox* box : {Stage1, Time1, Score1, Setting, NameEntry}) box->setFlat(false);

  // The clock is set up but not started here; ConnectGame passes it to TWindowControls, through
  // which the game has access to it.
  Timer1 = new QTimer(this);
  Timer1->setInterval(ClockIntervalMs);
  // One tick is one tenth on the clock; a precise timer keeps the clock close to real time.
  Timer1->setTimerType(Qt::PreciseTimer);

  // Keyboard order.
  setTabOrder(StageMode, TimeShockMode);
  // Each call places its second widget after its first, so the pairs form a chain and their order
  // matters. A control inserted into the sequence needs both neighbouring pairs changed.
  setTabOrder(TimeShockMode, FreeMode);
  setTabOrder(FreeMode, Action1);
  setTabOrder(Action1, Action2);
  setTabOrder(Action2, GrayScale);
  setTabOrder(GrayScale, Bunkatsu3);
  setTabOrder(Bunkatsu3, Bunkatsu4);
  setTabOrder(Bunkatsu4, Bunkatsu5);
  setTabOrder(Bunkatsu5, ConfigButton);
  setTabOrder(ConfigButton, RankName);
  setTabOrder(RankName, NameOK);

  // The width of 40 given above is a guess for the sample text; this measures it in the real font.
  FitTime2();
}

void TMainForm::ConnectGame() {
  // The order is fixed by what each object is handed: the controls need Timer1, and the controller
  // needs both the controls and the host. The members are declared in the same order, so
  // destruction takes the controller down first, while what it refers to still exists.
  GameControls = std::make_unique<TWindowControls>(*Timer1);
  const std::pair<ControlId, QWidget*> widgets[] = {
      {ControlId::MainImage, MainImage}, {ControlId::Message, Message},
      {ControlId::Hint, Hint},           {ControlId::Action1, Action1},
      {ControlId::Action2, Action2},     {ControlId::Stage1, Stage1},
      {ControlId::Stage2, Stage2},       {ControlId::Time1, Time1},
      {ControlId::Time2, Time2},         {ControlId::Time3, Time3},
      {ControlId::Score1, Score1},       {ControlId::Score2, Score2},
      {ControlId::Setting, Setting},     {ControlId::GrayScale, GrayScale},
      {ControlId::Bunkatsu3, Bunkatsu3}, {ControlId::Bunkatsu4, Bunkatsu4},
      {ControlId::Bunkatsu5, Bunkatsu5}, {ControlId::TitleImage, TitleImage},
      {ControlId::WaitMessage, WaitMessage}, {ControlId::StageMode, StageMode},
      {ControlId::TimeShockMode, TimeShockMode}, {ControlId::FreeMode, FreeMode},
      {ControlId::ConfigButton, ConfigButton}, {ControlId::NameEntry, NameEntry},
      {ControlId::NameOK, NameOK},
  };
  for (const auto& [id, widget] : widgets) GameControls->Bind(id, widget);
  // Bound apart from the table because this call also passes the typed limit, the same one
  // BuildControls gives the field.
  GameControls->Bind(ControlId::RankName, RankName, NameEntryTypedLimit);
  GameControls->Bind(ControlId::N2, N2);
  GameControls->Bind(ControlId::C1, C1);
  GameControls->Bind(ControlId::N5, N5);
  // A menu is switched through the action that stands for it on the bar, so N6 is bound by its
  // menuAction, like the plain actions above.
  GameControls->Bind(ControlId::N6, N6->menuAction());
  // The clock's text varies in width, so the label is refitted whenever Time2 is the id reported.
  // Other labels keep the geometry they were created with.
  GameControls->TextSet = [this](ControlId id) {
    if (id == ControlId::Time2) FitTime2();
  };
  // The last part is a function and not a number, so the device pixel ratio is read at the moment
  // the host asks, which matters after the window has moved to a screen with a different ratio.
  Host = std::make_unique<TWindowHost>(WindowHostParts{Game, Images, Folder, Ranks, *MainImage, *WaitMessage,
                                                       *GrayScale, RevealStepTime,
                                                       [this] { UseDeviceScale(DeviceScale(devicePixelRatioF())); }});
  GameControl = std::make_unique<GameController>(Game, *GameControls, *Host);
}

void TMainForm::ConnectHandlers() {
  // Every handler runs under the exception guard: an error shows the exception box and the game goes on.
  auto on = [](auto* sender, auto signal, TMainForm* form, void (TMainForm::*handler)()) {
    // The form is the connection's context object, so Qt drops the connection when the form is
    // destroyed. The lambda takes no arguments, which discards extras such as the checked flag of
    // clicked and lets one helper serve buttons, actions and the timer.
    QObject::connect(sender, signal, form, [form, handler] { RunHandler([&] { (form->*handler)(); }); });
  };
  on(StageMode, &QPushButton::clicked, this, &TMainForm::StageModeClick);
  on(TimeShockMode, &QPushButton::clicked, this, &TMainForm::TimeShockModeClick);
  on(FreeMode, &QPushButton::clicked, this, &TMainForm::FreeModeClick);
  on(Action1, &QPushButton::clicked, this, &TMainForm::Action1Click);
  on(Action2, &QPushButton::clicked, this, &TMainForm::Action2Click);
  on(Hint, &QPushButton::clicked, this, &TMainForm::HintClick);
  on(ConfigButton, &QPushButton::clicked, this, &TMainForm::ConfigButtonClick);
  on(NameOK, &QPushButton::clicked, this, &TMainForm::NameOKClick);
  on(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  on(N2, &QAction::triggered, this, &TMainForm::N2Click);
  on(N4, &QAction::triggered, this, &TMainForm::N4Click);
  on(C1, &QAction::triggered, this, &TMainForm::C1Click);
  on(N5, &QAction::triggered, this, &TMainForm::N5Click);
  on(N7, &QAction::triggered, this, &TMainForm::N7Click);
  on(N9, &QAction::triggered, this, &TMainForm::N9Click);

  // The picture view reports the mouse through callback fields, not signals, so the exception
  // guard that the helper above adds has to be written out here.
  MainImage->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
    RunHandler([&] { MainImageMouseDown(button, x, y); });
  };
  MainImage->OnMouseMove = [this](Qt::MouseButton, int x, int y) {
    RunHandler([&] { MainImageMouseMove(x, y); });
  };
}

// ---- Handlers ----

void TMainForm::StageModeClick() { GameControl->StageModeClick(); }
// The one-line handlers here forward to the controller and hold no game rules. They dereference
// GameControl unchecked, which relies on ConnectGame having run before ConnectHandlers.
void TMainForm::TimeShockModeClick() { GameControl->TimeShockModeClick(); }
void TMainForm::FreeModeClick() { GameControl->FreeModeClick(); }
void TMainForm::Timer1Timer() { GameControl->Timer1Timer(); }
void TMainForm::Action1Click() { GameControl->Action1Click(); }
void TMainForm::Action2Click() { GameControl->Action2Click(); }
void TMainForm::N2Click() { GameControl->N2Click(); }
void TMainForm::HintClick() { GameControl->HintClick(); }

void TMainForm::MainImageMouseDown(Qt::MouseButton button, int x, int y) {
  // Keeps Qt's button type out of the controller. Whatever is neither left nor right counts as
  // Middle, a side button of the mouse included.
  const MouseButton pressed = button == Qt::LeftButton    ? MouseButton::Left
                              : button == Qt::RightButton ? MouseButton::Right
                                                          : MouseButton::Middle;
  GameControl->MainImageMouseDown(pressed, x, y);
}

void TMainForm::MainImageMouseMove(int x, int y) { GameControl->MainImageMouseMove(x, y); }

void TMainForm::NameOKClick() { GameControl->NameOKClick(); }

// The settings come first because the later steps use them: the position is applied before show(),
// so the window does not jump, and the picture folder is in place before ShowTitleScreen scans it.
void TMainForm::FormCreate() {
  const SettingsValues settings = LoadSettings(Paths);
  // The stored position is the outer frame's corner: "xpos" its top edge, "ypos" its left edge.
  move(settings.WindowLeft, settings.WindowTop);
  // Kept for FormClose, which writes these back when PlacesWindows is false.
  StoredTop = settings.WindowTop;
  StoredLeft = settings.WindowLeft;
  Folder.PictureFolder = settings.PictureFolder;
  Ranks = settings.Ranks;
  // Seeds the C library's generator once per run, from a clock in whole seconds, before the game
  // gets control.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // The sepia curves were built with Images, before this handler; nothing draws from them until a puzzle.
  show();
  GameControl->ShowTitleScreen(true);
}

// Runs without RunHandler, so a failure to write the settings is passed to the caller and shows no
// exception box from here.
void TMainForm::FormClose() {
  SettingsValues settings;
  // Where the window's position cannot be known, the player's stored one is kept rather than the 0, 0 the
  // platform reports.
  settings.WindowTop = PlacesWindows ? y() : StoredTop;
  // x() and y() include the window frame, the same corner that move() takes in FormCreate. Using
  // the client area's position instead would shift the window by the frame's thickness on every
  // run.
  settings.WindowLeft = PlacesWindows ? x() : StoredLeft;
  settings.PictureFolder = Folder.PictureFolder;
  settings.Ranks = Ranks;
  SaveSettings(Paths, settings);
}

// Leaves by way of closeEvent, exactly as the title bar's close button does, so both end the run
// alike.
void TMainForm::N4Click() { close(); }

void TMainForm::closeEvent(QCloseEvent* event) {
  // Settings are not written here; exit() below merely tells the event loop to return, and
  // FormClose is meant for the time after that.
  event->accept();
  // Ends the event loop (the dialogs may still be open; closing the main window ends the program).
  QCoreApplication::exit(0);
}

namespace {

// An empty result tells eventFilter to let the key through. A keypad arrow carries the keypad
// flag, which is masked out first; Shift+Left still has Shift left over and yields nothing.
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

// Sees the events of every object in the application, so the cheap type test comes first.
// Returning false passes an event on to its receiver; returning true consumes it.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // The cast fails for the native window object, which receives a key press before the focused
  // widget does, so one press is not handled twice. Dialogs are windows of their own, so their
  // widgets fail the comparison with this form.
  if (widget == nullptr || widget->window() != this || qobject_cast<QLineEdit*>(widget) != nullptr) return false;
  if (QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr) return false;
  // Outside a puzzle the arrows keep their usual work (the grid size's radio buttons, focus between buttons).
  const TGameState state = Game.GameState;
  if (state != gsCountdown && state != gsPlaying && state != gsHint && state != gsSliding) return false;
  const std::optional<ArrowKey> arrow = ArrowOf(*static_cast<QKeyEvent*>(event));
  if (!arrow) return false;
  // The key is consumed whatever the controller makes of it, even if the handler fails, so focus
  // never moves during a puzzle by an arrow that had no effect. Repeats from a held key are not
  // told apart and each one is passed on.
  RunHandler([&] { GameControl->ArrowKeyDown(*arrow); });
  return true;
}

void TMainForm::ConfigButtonClick() {
  // Switched off before the dialog appears, so no game starts while the folder may be changing.
  // This method does not switch them on again; the dialog reports its end through the callback it
  // was constructed with.
  for (QPushButton* button : {TimeShockMode, StageMode, FreeMode, ConfigButton}) button->setEnabled(false);
  CenterOverMainForm(*FolderSelectForm);
  ShowDialog(*FolderSelectForm);
}

// The menu entry shares the button's path, including the disabling of the title screen's buttons.
void TMainForm::C1Click() { ConfigButtonClick(); }

// RankingForm is dereferenced unchecked, as the other dialog pointers are, so the dialogs must be
// created before the menu can be used.
void TMainForm::N5Click() {
  CenterOverMainForm(*RankingForm);
  ShowDialog(*RankingForm);
}

void TMainForm::N9Click() {
  CenterOverMainForm(*VersionForm);
  ShowDialog(*VersionForm);
}

// OpenLocalDocument does nothing for a path that is not a file, so a missing help page passes
// without a message.
void TMainForm::N7Click() { OpenLocalDocument(Q(HelpPageToOpen(Paths))); }

void TMainForm::UseDeviceScale(int32_t scale) {
  // Both sides are compared: if Images is already at 2 but the view still shows 1, the surfaces
  // have to be attached again. When both match, returning here keeps the pictures already drawn.
  if (scale == Images.Scale() && MainImage->ShownScale() == scale) return;
  Images.SetScale(scale);
  // SetScale has replaced the surfaces, so each scaled view is told of the new one and its scale.
  // BMP is left out because its sheet is attached without a scale.
  MainImage->SetSurface(&Images.MainImage, Images.Scale());
  BufferImage->SetSurface(&Images.BufferImage, Images.Scale());
  CompleteImage->SetSurface(&Images.CompleteImage, Images.Scale());
}

// Text 34 pixels wide puts the left edge at 52, and 40 pixels puts it at 46; the right edge stays
// at 86, so the tenths beside it do not appear to move.
void TMainForm::FitTime2() {
  const int right = 86;
  const int width = Time2->fontMetrics().horizontalAdvance(Time2->text());
  Time2->setGeometry(right - width, Time2->y(), width, Time2->height());
}

}  // namespace kobaltix
