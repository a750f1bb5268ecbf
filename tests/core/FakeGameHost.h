// A GameHost for headless games: records every call, checks what the animations may assume, queues what the
// window's event loop would deliver later, and can hand the next puzzles boards from text instead of the
// scramble.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "FreeModeBests.h"
#include "GameData.h"
#include "GameHost.h"
#include "HighScores.h"
#include "QueuedEvents.h"
#include "RecordingControls.h"

namespace kobaltix::test {

class FakeGameHost : public GameHost {
 public:
  FakeGameHost(GameData& game, RecordingControls& controls) : Game(game), Ui(controls) {}

  void StartComposingPuzzle(bool sepia) override;
  std::optional<std::string> FinishComposingPuzzle() override;
  void AbandonComposingPuzzle() override;
  void ShowErrorBox(const std::string& message) override { Calls.push_back("ShowErrorBox " + message); }
  void DrawSlideFrame(int32_t col, int32_t row, int32_t frames, int32_t frame) override;
  void DrawRevealStep(int32_t step) override;
  void ShowCompletePicture() override { Calls.push_back("ShowCompletePicture"); }
  void RequestAnimationTick(std::chrono::microseconds delay) override { Queued.AnimationTick = delay; }
  std::chrono::microseconds RevealStepTime() const override { return RevealPace; }
  void ShowSolvedView() override { Calls.push_back("ShowSolvedView"); }
  void ShowBoardView() override { Calls.push_back("ShowBoardView"); }
  int32_t PictureCount() const override { return Pictures; }
  void ScanPictureFolder(const DrawSource&) override { Calls.push_back("ScanPictureFolder"); }
  void ScheduleFolderScan() override;
  bool ResultQualifies(GameMode mode, int32_t result) const override;
  std::string DefaultRankName() const override { return Ranks.DefaultRankName; }
  void RecordResult(GameMode mode, int32_t result, const std::string& name) override;
  int32_t FreeModeBestTenths(int32_t gridSize) const override { return BestOf(FreeBests, gridSize).Tenths; }
  bool RecordFreeModeTime(int32_t gridSize, int32_t tenths) override {
    Calls.push_back("RecordFreeModeTime " + std::to_string(gridSize) + " " + std::to_string(tenths));
    return kobaltix::RecordFreeModeTime(FreeBests, gridSize, tenths, Today);
  }

  // Number of recorded calls whose text starts with prefix.
  int32_t CountCalls(const std::string& prefix) const;

  // Boards for the next puzzles, in ParseBoard text, each replacing the scramble of one puzzle. The grid
  // must match the puzzle's GridSize.
  std::deque<std::string> NextBoards;
  // The set-ups end with this error, as a picture that cannot be loaded does.
  std::optional<std::string> ComposeError;
  // The last puzzle's images were asked for in sepia.
  bool ComposedInSepia = false;
  // The reveal's pace; the fixture's clock moves by it without waiting.
  std::chrono::microseconds RevealPace = RevealStepPace;

  QueuedEvents Queued;
  // Every call, in order; a slide is recorded once as "AnimateSlide col row", a reveal once as "RevealPicture".
  mutable std::vector<std::string> Calls;
  int32_t SlideFramesDrawn = 0;
  int32_t RevealStepsDrawn = 0;

  // What the picture folder holds: the title screen enables the mode buttons only when it is above 0.
  int32_t Pictures = 3;
  // Real tables with the store's rules; ResultQualifies and RecordResult are recorded calls too.
  RankTables Ranks = FreshRankTables();
  // Real bests with the store's rule, made on Today.
  FreeModeBests FreeBests;
  CalendarDay Today{2027, 1, 2};

 private:
  GameData& Game;
  RecordingControls& Ui;
  // Where the slide being drawn began, checked on each of its frames.
  int32_t SlideBlankX = 0;
  int32_t SlideBlankY = 0;
  int32_t LastRevealStep = 0;
};

}  // namespace kobaltix::test
