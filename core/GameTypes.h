// Shared enumerations of the game: mode, state, control names, label colours and cursors.
#pragma once

#include <cstdint>

namespace kobaltix {

// The three games on the title screen.
enum class GameMode : int32_t { Stage, TimeShock, Free };

// Where the controller is: before a game, in a puzzle's countdown, in play (Hint: showing the solved
// picture; Sliding: a slide animating), after a solved puzzle, after the clock ran out; SettingUp: a puzzle's
// images are being composed beside the event loop, the board hidden and no clock running. FreeModeReady: Free
// Mode waiting for its Start with no puzzle solved (before its first puzzle, or after a set-up that failed);
// BetweenStages: Time Shock's pause after a solved stage, until the timer starts the next.
enum class GameState : int32_t {
  Idle,
  Countdown,
  Playing,
  Hint,
  Cleared,
  GameOver,
  Sliding,
  SettingUp,
  FreeModeReady,
  BetweenStages
};

// In a puzzle: from its set-up until it is solved or lost. The arrow keys are the board's then, whichever
// control has the focus; outside one they keep their usual work.
constexpr bool InPuzzle(GameState state) {
  return state == GameState::SettingUp || state == GameState::Countdown || state == GameState::Playing ||
         state == GameState::Hint || state == GameState::Sliding;
}

// The main window's controls that the game logic reads or changes.
enum class ControlId : int32_t {
  MainImage,
  Message,
  HintButton,
  QuitButton,
  NextButton,
  StageCaption,
  StageValue,
  ClockCaption,
  ClockValue,
  ClockTenths,
  ScoreCaption,
  ScoreValue,
  FreeSettings,
  SepiaCheck,
  Grid3Button,
  Grid4Button,
  Grid5Button,
  TitleImage,
  WaitMessage,
  StageModeButton,
  TimeShockModeButton,
  FreeModeButton,
  FolderButton,
  NameEntry,
  NameEdit,
  NameOkButton,
  ReturnToTitleItem,  // menu "タイトルへ戻る(&T)"
  FolderItem,         // menu "設定(&C)"
  HighScoresItem,     // menu "ハイスコア(&R)"
  HelpMenu,           // menu "ヘルプ(&H)"
  Count
};

constexpr int32_t ControlCount = static_cast<int32_t>(ControlId::Count);

// Font colours the game sets: the system's window-text colour, black (countdown), pure red (255, 0, 0).
enum class TextColor : int32_t { WindowText, Black, Red };

enum class CursorShape : int32_t { Default, HandPoint };

}  // namespace kobaltix
