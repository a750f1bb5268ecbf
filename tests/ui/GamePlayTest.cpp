// Playing in the real window: each mode's game screen, whole puzzles by presses, the hint, game over and
// the name entry, and a folder of every kind of picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <signal.h>
#include <unistd.h>

#include <csignal>

#include "Geometry.h"
#include "HeifFiles.h"
#include "HighScoreDialog.h"
#include "ImageView.h"
#include "LatchingButton.h"
#include "MainWindow.h"
#include "PictureFiles.h"
#include "PngFiles.h"
#include "RgbaPicture.h"
#include "ShutdownSignals.h"
#include "Solver.h"
#include "UiTestSupport.h"
#include "WebpFiles.h"

namespace kobaltix::testing {
namespace {

// Plays the game in its real main window through mouse clicks, key presses and direct calls of the
// timer handler, then checks widgets, game state, images and saved scores. For each fixture test a
// folder with three sample pictures is filled first and a game is started on it; widgets are then
// found by object name and the game's data is read through Window(). A typical test clicks a mode
// button, ticks from Countdown to Playing, and presses cells until Cleared or runs the clock out
// to GameOver. Tests that need other pictures build a folder and a game of their own.
class GamePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.AddSamplePictures({"number_tiles.bmp", "quilt.bmp", "number_wheel.jpg"});
    run = std::make_unique<RunningGame>(folder);
  }
  // Ends the game while the fixture is still whole, before member destruction reaches the folder.
  // One test has already called End on it by then, so destroying an ended game has to work.
  void TearDown() override { run.reset(); }

  // An ASSERT returns from this function alone. After a failed check the press is skipped and the
  // failure recorded, but the calling test runs on.
  static void Click(QPushButton* button) {
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Presses the cells that put every tile home.
  static void SolveByPresses() {
    // The presses are worked out for the board as it stands now, so nothing may move a tile
    // between this call and the loop below.
    const auto solution = test::SolvingPresses(Window().Game.Puzzle);
    ASSERT_TRUE(solution.has_value()) << "board too far from solved for the test solver";
    const test::Presses& presses = *solution;
    for (const auto& [x, y] : presses) {
      // Checked before each press: if the board were completed early or a slide were still
      // unfinished, the rest of the list would no longer fit it. The state after the last press is
      // left to the caller.
      ASSERT_EQ(Window().Game.State, GameState::Playing);
      PressCell(x, y);
    }
    // A board that the scramble left solved is completed by any press.
    if (presses.empty()) PressCell(0, 0);
  }

  // Declared before run, so it is destroyed after it and the folder outlasts the game started on
  // it.
  GameFolder folder;
  std::unique_ptr<RunningGame> run;
};

// One mode's expected screen. The flags are compared with what is shown, so false demands that the
// part is hidden; it does not mean that it goes unchecked.
struct ScreenCase {
  // Becomes the end of the generated test name, so it must be unique among the cases and hold no
  // spaces or punctuation.
  const char* Name;
  const char* Button;
  // Score stands for ScoreCaption, Setting for FreeSettings, and Actions for QuitButton and
  // NextButton together.
  bool Score, Setting, Actions;
};

// GamePlay already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class GameScreens : public GamePlay, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(GameScreens, ModeButtonShowsItsPanelAndMenuStates) {
  const ScreenCase& c = GetParam();
  Click(Find<QPushButton>(c.Button));

  // The element type is spelled out because labels and buttons are mixed, and a list of differing
  // pointer types cannot be deduced.
  for (QWidget* hidden : std::initializer_list<QWidget*>{
           Find<QLabel>("TitleImage"), Find<QPushButton>("StageModeButton"), Find<QPushButton>("TimeShockModeButton"),
           Find<QPushButton>("FreeModeButton"), Find<QPushButton>("FolderButton"), Find<QLabel>("WaitMessage")})
    EXPECT_TRUE(hidden->isHidden());
  EXPECT_FALSE(Find<QGroupBox>("StageCaption")->isHidden());
  EXPECT_FALSE(Find<QGroupBox>("ClockCaption")->isHidden());
  // The negation turns hidden into shown, so one comparison covers both directions: Stage needs
  // the caption visible, Time Shock and Free need it hidden.
  EXPECT_EQ(!Find<QGroupBox>("ScoreCaption")->isHidden(), c.Score);
  EXPECT_EQ(!Find<QGroupBox>("FreeSettings")->isHidden(), c.Setting);
  EXPECT_EQ(!Find<QPushButton>("QuitButton")->isHidden(), c.Actions);
  EXPECT_EQ(!Find<QPushButton>("NextButton")->isHidden(), c.Actions);
  EXPECT_TRUE(Find<QAction>("ReturnToTitleItem")->isEnabled());
  EXPECT_FALSE(Find<QAction>("FolderItem")->isEnabled());
  EXPECT_FALSE(Find<QAction>("HighScoresItem")->isEnabled());
  EXPECT_FALSE(Find<QMenu>("HelpMenu")->menuAction()->isEnabled());
  EXPECT_TRUE(Find<ImageView>("MainImage")->isHidden());
  EXPECT_TRUE(Find<LatchingButton>("HintButton")->isHidden());

  // The menu's return to the title works in every mode and stops the clock.
  Find<QAction>("ReturnToTitleItem")->trigger();
  EXPECT_EQ(Window().Game.State, GameState::Idle);
  EXPECT_FALSE(Find<QTimer>("GameTimer")->isActive());
  EXPECT_FALSE(Find<QLabel>("TitleImage")->isHidden());
  EXPECT_TRUE(Find<QGroupBox>("StageCaption")->isHidden());
  EXPECT_FALSE(Find<QAction>("ReturnToTitleItem")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("StageModeButton")->isEnabled());
}

// The last argument names each case, giving for example
// Modes/GameScreens.ModeButtonShowsItsPanelAndMenuStates/TimeShock in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Modes, GameScreens,
                         ::testing::Values(ScreenCase{"Stage", "StageModeButton", true, false, false},
                                           ScreenCase{"TimeShock", "TimeShockModeButton", false, false, false},
                                           ScreenCase{"Free", "FreeModeButton", false, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GamePlay, StageModeCountsDownThenPlaysWithTheHintToggling) {
  Click(Find<QPushButton>("StageModeButton"));
  WaitForTheSetUp();
  EXPECT_EQ(Window().Game.State, GameState::Countdown);
  EXPECT_FALSE(Find<QLabel>("Message")->isHidden());
  EXPECT_EQ(Find<QLabel>("Message")->text(), QStringLiteral("Ready"));
  EXPECT_TRUE(Find<QTimer>("GameTimer")->isActive());
  TickUntilPlaying();
  EXPECT_TRUE(Find<QLabel>("Message")->isHidden());
  EXPECT_FALSE(Find<ImageView>("MainImage")->isHidden());
  EXPECT_EQ(Window().Game.Puzzle.GridSize, 3);
  EXPECT_EQ(Find<QLabel>("ClockValue")->text(), QStringLiteral("3:00"));
  Window().Controller().TimerTick();
  EXPECT_EQ(Find<QLabel>("ClockValue")->text(), QStringLiteral("2:59"));
  EXPECT_EQ(Find<QLabel>("ClockTenths")->text(), QStringLiteral(".9"));

  ASSERT_FALSE(Find<LatchingButton>("HintButton")->isHidden());
  EXPECT_FALSE(Find<LatchingButton>("HintButton")->isChecked());
  const Surface board = Window().Images.MainImage;
  Click(Find<LatchingButton>("HintButton"));
  EXPECT_EQ(Window().Game.State, GameState::Hint);
  EXPECT_TRUE(Find<LatchingButton>("HintButton")->isChecked());
  EXPECT_TRUE(SameBoardPixels(Window().Images.MainImage, Window().Images.BufferImage, 400));
  Click(Find<LatchingButton>("HintButton"));
  EXPECT_EQ(Window().Game.State, GameState::Playing);
  EXPECT_FALSE(Find<LatchingButton>("HintButton")->isChecked());
  EXPECT_EQ(Window().Images.MainImage, board);

  // While a slide runs the click changes nothing, not even the button's look.
  Window().Game.State = GameState::Sliding;
  Click(Find<LatchingButton>("HintButton"));
  EXPECT_FALSE(Find<LatchingButton>("HintButton")->isChecked());
  Window().Game.State = GameState::Playing;
}

TEST_F(GamePlay, TimeShockStageSolvedByPressesStartsTheNextStage) {
  Click(Find<QPushButton>("TimeShockModeButton"));
  TickUntilPlaying();
  EXPECT_TRUE(Find<LatchingButton>("HintButton")->isHidden());
  EXPECT_EQ(Window().Game.Puzzle.GridSize, 4);
  EXPECT_EQ(Window().Game.StageNumber, 1);

  SolveByPresses();
  EXPECT_EQ(Window().Game.State, GameState::BetweenStages);
  // The finished picture is shown at once, in its own colours.
  EXPECT_EQ(Window().Images.MainImage, Window().Images.CompleteImage);
  EXPECT_EQ(Find<QTimer>("GameTimer")->interval(), 1000);
  EXPECT_TRUE(Find<QTimer>("GameTimer")->isActive());

  Window().Controller().TimerTick();
  EXPECT_EQ(Window().Game.StageNumber, 2);
  WaitForTheSetUp();
  EXPECT_EQ(Window().Game.State, GameState::Countdown);
  EXPECT_TRUE(Find<ImageView>("MainImage")->isHidden());
}

TEST_F(GamePlay, FreeModePuzzleOnThreeByThreeWithoutSepiaSolvedByPresses) {
  Click(Find<QPushButton>("FreeModeButton"));
  EXPECT_EQ(Window().Game.State, GameState::FreeModeReady);
  EXPECT_EQ(Find<QPushButton>("NextButton")->text(), QStringLiteral("Start"));
  QTest::mouseClick(Find<QRadioButton>("Grid3Button"), Qt::LeftButton);
  QTest::mouseClick(Find<QCheckBox>("SepiaCheck"), Qt::LeftButton);
  ASSERT_TRUE(Find<QRadioButton>("Grid3Button")->isChecked());
  ASSERT_FALSE(Find<QRadioButton>("Grid4Button")->isChecked());
  ASSERT_FALSE(Find<QCheckBox>("SepiaCheck")->isChecked());

  Click(Find<QPushButton>("NextButton"));
  EXPECT_TRUE(Find<QPushButton>("QuitButton")->isHidden());
  EXPECT_TRUE(Find<QPushButton>("NextButton")->isHidden());
  EXPECT_FALSE(Find<QRadioButton>("Grid5Button")->isEnabled());
  TickUntilPlaying();
  EXPECT_EQ(Window().Game.Puzzle.GridSize, 3);
  // Without sepia the tiles carry the picture's own colours: the margin equals the colour picture's.
  EXPECT_EQ(Window().Images.MainImage.At(5, 5), Window().Images.CompleteImage.At(5, 5));

  SolveByPresses();
  EXPECT_EQ(Window().Game.State, GameState::Cleared);
  EXPECT_EQ(Window().Images.MainImage, Window().Images.CompleteImage);
  EXPECT_TRUE(Find<LatchingButton>("HintButton")->isHidden());
  EXPECT_FALSE(Find<QPushButton>("QuitButton")->isHidden());
  EXPECT_FALSE(Find<QPushButton>("NextButton")->isHidden());
  EXPECT_TRUE(Find<QRadioButton>("Grid5Button")->isEnabled());
  EXPECT_EQ(Find<ImageView>("MainImage")->cursor().shape(), Qt::ArrowCursor);

  Click(Find<QPushButton>("QuitButton"));
  EXPECT_FALSE(Find<QLabel>("TitleImage")->isHidden());
  EXPECT_TRUE(Find<QGroupBox>("FreeSettings")->isHidden());
}

TEST_F(GamePlay, PointerOverATileShowsTheHand) {
  Click(Find<QPushButton>("StageModeButton"));
  TickUntilPlaying();
  const PuzzleBoard& board = Window().Game.Puzzle;
  // Picks a tile in the gap's row, not necessarily beside it: with the gap in column 2 this is
  // column 0, two cells away, and the hand is still expected.
  const int tileX = board.BlankX == 0 ? 1 : 0;
  QTest::mouseMove(Find<ImageView>("MainImage"), CellCentre(board, tileX, board.BlankY));
  EXPECT_EQ(Find<ImageView>("MainImage")->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(Find<ImageView>("MainImage"), CellCentre(board, board.BlankX, board.BlankY));
  EXPECT_EQ(Find<ImageView>("MainImage")->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GamePlay, TimeShockGameOverOpensTheNameEntryAndTheNameJoinsTheTable) {
  Click(Find<QPushButton>("TimeShockModeButton"));
  TickUntilPlaying();
  // With one tenth left, the next tick brings the clock to zero and ends the game.
  Window().Game.TimeTenths = 1;
  Window().Controller().TimerTick();
  EXPECT_EQ(Window().Game.State, GameState::GameOver);
  EXPECT_EQ(Find<QLabel>("Message")->text(), QStringLiteral("Game Over"));
  EXPECT_EQ(Find<QLabel>("Message")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  // Fresh tables: every Time Shock result qualifies.
  ASSERT_FALSE(Find<QGroupBox>("NameEntry")->isHidden());
  // While the name is being entered the way out by QuitButton is withheld; it comes back after OK.
  EXPECT_TRUE(Find<QPushButton>("QuitButton")->isHidden());
  EXPECT_EQ(Find<QLineEdit>("NameEdit")->text(), QStringLiteral("(none)"));

  Find<QLineEdit>("NameEdit")->clear();
  // The kana go in by insert because keyClicks sends its characters as Latin-1 keys.
  Find<QLineEdit>("NameEdit")->insert(QStringLiteral("さくら"));
  // Three characters are already there, so nine of these thirteen fit: " and frie" is taken and
  // "nds!" is dropped.
  QTest::keyClicks(Find<QLineEdit>("NameEdit"), QStringLiteral(" and friends!"));
  EXPECT_EQ(Find<QLineEdit>("NameEdit")->text(), QStringLiteral("さくら and frie"));  // 12 characters typed at most
  Click(Find<QPushButton>("NameOkButton"));
  EXPECT_TRUE(Find<QGroupBox>("NameEntry")->isHidden());
  EXPECT_FALSE(Find<QPushButton>("QuitButton")->isHidden());
  EXPECT_EQ(Window().Ranks.RankNames[0], "さくら and frie");
  // A game lost in its first stage with no puzzle solved still scores 1, which is enough to rank
  // above the zeros of a fresh table.
  EXPECT_EQ(Window().Ranks.RankScores[0], 1);
  // The typed name also becomes the one offered at the next name entry.
  EXPECT_EQ(Window().Ranks.DefaultRankName, "さくら and frie");

  // Back to the title first, because the high score item is disabled while a game screen is up and
  // triggering a disabled action does nothing.
  Click(Find<QPushButton>("QuitButton"));
  Find<QAction>("HighScoresItem")->trigger();
  ASSERT_TRUE(DialogOf<HighScoreDialog>().isVisible());
  EXPECT_TRUE(Find<QLabel>(DialogOf<HighScoreDialog>(), "TimeShockNames")
                  ->text()
                  .startsWith(QStringLiteral("さくら and frie\n(none)")));
  EXPECT_EQ(Find<QLabel>(DialogOf<HighScoreDialog>(), "TimeShockScores")->text(), QStringLiteral("1\n0\n0\n0\n0"));

  // The game is ended before the file is read, since the scores are expected on disk once it has
  // closed.
  run->End();
  QFile ini(folder.Path(QStringLiteral("Kobaltix.ini")));
  // Opened without text translation, so the "\n" in the checks below must be in the file as it is.
  // It also closes off the value: "score0=10" would not match "score0=1\n".
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(ini.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("name0=さくら and frie\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("score0=1\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("default=さくら and frie\n")));
}

// A name longer than the entry takes by typing can only come from the settings file. It is offered and
// recorded whole; the player can shorten it, and typing never makes it longer.
TEST_F(GamePlay, ALongStoredNameIsOfferedAndRecordedWholeAndTypingCannotLengthenIt) {
  const QString stored = QStringLiteral("Bartholomew the Great");  // 21 characters
  // Set straight in the loaded tables, which stands in for a settings file that holds the long
  // name.
  Window().Ranks.DefaultRankName = stored.toStdString();
  // Plays a Time Shock game to its end with the name entry open. It must start from the title, so
  // the first round presses QuitButton before the second. The ASSERT inside leaves the lambda
  // only, not the test.
  auto gameOver = [this] {
    Click(Find<QPushButton>("TimeShockModeButton"));
    TickUntilPlaying();
    Window().Game.TimeTenths = 1;
    Window().Controller().TimerTick();
    ASSERT_FALSE(Find<QGroupBox>("NameEntry")->isHidden());
  };

  gameOver();
  EXPECT_EQ(Find<QLineEdit>("NameEdit")->text(), stored);
  Click(Find<QPushButton>("NameOkButton"));
  EXPECT_EQ(Window().Ranks.RankNames[0], stored.toStdString());
  EXPECT_EQ(Window().Ranks.DefaultRankName, stored.toStdString());
  Click(Find<QPushButton>("QuitButton"));

  gameOver();
  QLineEdit* entry = Find<QLineEdit>("NameEdit");
  ASSERT_EQ(entry->text(), stored);
  entry->setFocus();
  // Moves the cursor to the end and drops any selection; with the name selected, the next key
  // would replace it instead of being refused.
  entry->end(false);
  QTest::keyClicks(entry, QStringLiteral("!"));
  EXPECT_EQ(entry->text(), stored);
  QTest::keyClick(entry, Qt::Key_Backspace);
  // After the backspace 20 characters are left, still over the limit of 12, so the room gained
  // cannot be typed into.
  QTest::keyClicks(entry, QStringLiteral("!?"));
  EXPECT_EQ(entry->text(), stored.chopped(1));
  entry->home(false);
  QTest::keyClick(entry, Qt::Key_Delete);
  // One character is gone from each end: "artholomew the Grea".
  EXPECT_EQ(entry->text(), stored.mid(1).chopped(1));
  // Editing goes on where the cursor was.
  EXPECT_EQ(entry->cursorPosition(), 0);
  QTest::keyClick(entry, Qt::Key_Delete);
  QTest::keyClick(entry, Qt::Key_Right);
  QTest::keyClick(entry, Qt::Key_Backspace);
  // Delete removes "a", Right steps over "r" and Backspace removes it, leaving "tholomew the
  // Grea". If the cursor jumped after an edit, other letters would be lost.
  EXPECT_EQ(entry->text(), stored.mid(3).chopped(1));
  // Typed over, the name is held to 12 characters again.
  entry->selectAll();
  QTest::keyClicks(entry, QStringLiteral("Bartholomew II"));
  // The first 12 of 14 typed characters fit, the last of them the space. It is recorded below
  // without being trimmed.
  EXPECT_EQ(entry->text(), QStringLiteral("Bartholomew "));
  Click(Find<QPushButton>("NameOkButton"));
  EXPECT_EQ(Window().Ranks.DefaultRankName, "Bartholomew ");
}

// A name entry still open when the game screen is left keeps the result, under the name as typed, whichever
// way the player leaves: the menu's return to the title, the menu's exit, the window's close box, or SIGTERM
// or SIGHUP (closed terminal) through the game's signal handling.
enum class WayOut { AbandonGameToTitle, ExitItem, CloseBox, Terminate, HangUp };

class NameEntryLeftOpen : public GamePlay, public ::testing::WithParamInterface<WayOut> {};

TEST_P(NameEntryLeftOpen, RecordsTheResultUnderTheTypedName) {
  // The game's own handling, as the game's entry installs it: a signal closes the main window. Installed
  // once per process; each test takes the game's handlers and gives the signals their defaults back after.
  static const struct sigaction gameHandler = [] {
    EXPECT_TRUE(InstallShutdownSignals([] {
      if (MainWindow* window = ExistingMainWindow()) window->close();
    }));
    struct sigaction installed {};
    ::sigaction(SIGTERM, nullptr, &installed);
    return installed;
  }();
  for (const int signal : {SIGTERM, SIGHUP}) ::sigaction(signal, &gameHandler, nullptr);
  const auto defaults = qScopeGuard([] {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
  });

  Click(Find<QPushButton>("TimeShockModeButton"));
  TickUntilPlaying();
  Window().Game.TimeTenths = 1;
  Window().Controller().TimerTick();
  ASSERT_FALSE(Find<QGroupBox>("NameEntry")->isHidden());
  QLineEdit* entry = Find<QLineEdit>("NameEdit");
  entry->selectAll();
  entry->insert(QStringLiteral("ミオ"));
  QTest::keyClicks(entry, QStringLiteral(" K"));

  switch (GetParam()) {
    case WayOut::AbandonGameToTitle:
      Find<QAction>("ReturnToTitleItem")->trigger();
      EXPECT_TRUE(Find<QGroupBox>("NameEntry")->isHidden());
      EXPECT_FALSE(Find<QPushButton>("TimeShockModeButton")->isHidden());
      break;
    case WayOut::ExitItem: Find<QAction>("ExitItem")->trigger(); break;
    // What the window manager asks of the window when the player presses its close box.
    case WayOut::CloseBox: Window().windowHandle()->close(); break;
    case WayOut::Terminate:
    case WayOut::HangUp:
      ::kill(::getpid(), GetParam() == WayOut::Terminate ? SIGTERM : SIGHUP);
      // The handler only wakes the event loop; the window closes from there.
      EXPECT_TRUE(QTest::qWaitFor([] { return !Window().isVisible(); }));
      break;
  }
  EXPECT_EQ(Window().isVisible(), GetParam() == WayOut::AbandonGameToTitle);
  EXPECT_EQ(Window().Ranks.RankNames[0], "ミオ K");
  EXPECT_EQ(Window().Ranks.RankScores[0], 1);
  EXPECT_EQ(Window().Ranks.DefaultRankName, "ミオ K");

  run->End();
  QFile ini(folder.Path(QStringLiteral("Kobaltix.ini")));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(ini.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("name0=ミオ K\nscore0=1\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("default=ミオ K\n")));
}

std::string WayOutName(const ::testing::TestParamInfo<WayOut>& info) {
  static const char* const names[] = {"AbandonGameToTitle", "ExitItem", "CloseBox", "SIGTERM", "SIGHUP"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(WaysOut, NameEntryLeftOpen,
                         ::testing::Values(WayOut::AbandonGameToTitle, WayOut::ExitItem, WayOut::CloseBox,
                                           WayOut::Terminate, WayOut::HangUp),
                         WayOutName);

TEST_F(GamePlay, ClosingTheWindowDuringTheRevealEndsCleanly) {
  Click(Find<QPushButton>("FreeModeButton"));
  QTest::mouseClick(Find<QRadioButton>("Grid3Button"), Qt::LeftButton);
  Click(Find<QPushButton>("NextButton"));
  TickUntilPlaying();
  const auto solution = test::SolvingPresses(Window().Game.Puzzle);
  ASSERT_TRUE(solution.has_value() && !solution->empty());
  const test::Presses& presses = *solution;
  for (size_t i = 0; i + 1 < presses.size(); ++i) PressCell(presses[i].first, presses[i].second);
  // The last press: its slide and then the reveal run on passes of the event loop; the close comes between two.
  QTest::mouseClick(Find<ImageView>("MainImage"), Qt::LeftButton, Qt::NoModifier,
                    CellCentre(Window().Game.Puzzle, presses.back().first, presses.back().second));
  ASSERT_TRUE(
      QTest::qWaitFor([] { return Window().Controller().Animation().Running == BoardAnimation::Kind::Reveal; }));
  Window().close();
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(Window().Game.State, GameState::Cleared);
  // The close asked the event loop to end. Run one loop to its end, as the program's entry does, so the
  // next modal box of this test program gets a loop of its own again.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// A picture of one colour, for the formats whose writers take RGBA.
constexpr int32_t PlainWidth = 64;
constexpr int32_t PlainHeight = 48;
test::RgbaPicture PlainPicture(Pixel colour) {
  test::RgbaPicture picture(PlainWidth, PlainHeight);
  // Four bytes make a pixel, in the order red, green, blue, alpha.
  for (size_t i = 0; i < picture.Rgba.size(); i += 4) {
    picture.Rgba[i] = RedOf(colour);
    picture.Rgba[i + 1] = GreenOf(colour);
    picture.Rgba[i + 2] = BlueOf(colour);
    // Fully opaque, so the colour read back from the board is the picture's own and not a blend
    // with what lies beneath.
    picture.Rgba[i + 3] = 255;
  }
  return picture;
}

// A folder holding a picture under every extension the game reads, in mixed letter case, each a plain colour
// of its own: Stage games started one after another in the real window take every picture once, in the order
// of the shuffled list, and each draws its own colour in the middle of the board, not the paper.
TEST(EveryPictureFormat, AFolderOfEveryKindOfNamePlaysThroughEveryPicture) {
  struct Picture {
    const char* Name;
    Pixel Colour;
    void (*Write)(const std::string& path, Pixel colour);
  };
  const auto jpeg = [](const std::string& path, Pixel colour) {
    test::WriteJpeg(path, PlainWidth, PlainHeight, [colour](int32_t, int32_t) { return colour; });
  };
  const auto bmp = [](const std::string& path, Pixel colour) {
    test::WriteBmp(path, PlainWidth, PlainHeight, 24, false, [colour](int32_t, int32_t) { return colour; });
  };
  const auto png = [](const std::string& path, Pixel colour) {
    test::WritePng(path, PlainWidth, PlainHeight, [colour](int32_t, int32_t) { return colour; });
  };
  const auto webp = [](const std::string& path, Pixel colour) { test::WriteWebp(path, PlainPicture(colour)); };
  const auto heif = [](const std::string& path, Pixel colour) { test::WriteHeif(path, PlainPicture(colour)); };
  const Picture pictures[] = {
      {"dawn.jpg", MakePixel(220, 30, 30), jpeg},        {"Noon.JPEG", MakePixel(30, 200, 40), jpeg},
      {"dusk.jpeg", MakePixel(40, 60, 220), jpeg},       {"Map.Bmp", MakePixel(230, 210, 40), bmp},
      {"logo.png", MakePixel(250, 140, 20), png},        {"Shot.Png", MakePixel(20, 120, 90), png},
      {"saved.webp", MakePixel(30, 200, 210), webp},     {"Shared.WebP", MakePixel(200, 40, 200), webp},
      {"IMG_0001.HEIC", MakePixel(240, 240, 240), heif}, {"burst.heif", MakePixel(100, 60, 20), heif},
  };
  GameFolder folder;
  folder.MakeFolder(QStringLiteral("pict"));
  for (const Picture& picture : pictures) {
    picture.Write(folder.Path(QStringLiteral("pict/") + QString::fromUtf8(picture.Name)).toStdString(), picture.Colour);
  }
  RunningGame run(folder);
  const PictureFolderState& list = Window().Folder;
  ASSERT_EQ(list.PictureCount, static_cast<int32_t>(std::size(pictures)));

  const Rect fit = FitPictureRect(PlainWidth, PlainHeight);
  std::set<std::string> played;
  for (int32_t game = 0; game < list.PictureCount; ++game) {
    const std::string name = list.PictureFiles[static_cast<size_t>(game)];
    SCOPED_TRACE(name);
    const auto picture =
        std::find_if(std::begin(pictures), std::end(pictures), [&](const Picture& p) { return name == p.Name; });
    ASSERT_NE(picture, std::end(pictures));
    MessageBoxWatcher watcher;
    QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
    WaitForTheSetUp();
    EXPECT_TRUE(watcher.Boxes.empty());
    TickUntilPlaying();
    EXPECT_FALSE(Find<ImageView>("MainImage")->isHidden());
    const Surface& complete = Window().Images.CompleteImage;
    for (const auto& [x, y] :
         {std::pair{fit.Left, fit.Top}, std::pair{200, 200}, std::pair{fit.Right - 1, fit.Bottom - 1}}) {
      const Pixel drawn = complete.At(x, y);
      // JPEG, WebP and HEIC store a plain colour near, not exactly; the colours lie far further apart.
      EXPECT_NEAR(RedOf(drawn), RedOf(picture->Colour), 12) << x << ", " << y;
      EXPECT_NEAR(GreenOf(drawn), GreenOf(picture->Colour), 12) << x << ", " << y;
      EXPECT_NEAR(BlueOf(drawn), BlueOf(picture->Colour), 12) << x << ", " << y;
    }
    played.insert(name);
    ASSERT_TRUE(Find<QAction>("ReturnToTitleItem")->isEnabled());
    Find<QAction>("ReturnToTitleItem")->trigger();
    EXPECT_EQ(Window().Game.State, GameState::Idle);
  }
  EXPECT_EQ(played.size(), std::size(pictures));
  EXPECT_EQ(list.NextPicture, 0);
}

}  // namespace
}  // namespace kobaltix::testing
