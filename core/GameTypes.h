// Shared enumerations of the game: mode, state, control names, label colours and cursors.
#pragma once

#include <cstdint>

namespace kobaltix {

enum TGameMode : int32_t { gmStage = 0, gmTimeShock = 1, gmFree = 2 };

enum TGameState : int32_t {
  gsIdle = 0,
  gsCountdown = 1,
  gsPlaying = 2,
  gsHint = 3,
  gsCleared = 4,
  gsGameOver = 5,
  gsSliding = 6,
};

// The main window's controls that the game logic reads or changes, by their window names.
enum class ControlId : int32_t {
  MainImage,
  Message,
  Hint,
  Action1,
  Action2,
  Stage1,
  Stage2,
  Time1,
  Time2,
  Time3,
  Score1,
  Score2,
  Setting,
  GrayScale,
  Bunkatsu3,
  Bunkatsu4,
  Bunkatsu5,
  TitleImage,
  WaitMessage,
  StageMode,
  TimeShockMode,
  FreeMode,
  ConfigButton,
  NameEntry,
  RankName,
  NameOK,
  N2,  // menu "タイトルへ戻る(&T)"
  C1,  // menu "設定(&C)"
  N5,  // menu "ハイスコア(&R)"
  N6,  // menu "ヘルプ(&H)"
  Count
};

constexpr int32_t ControlCount = static_cast<int32_t>(ControlId::Count);

// Font colours the game sets: the system's window-text colour, black (countdown), pure red (255, 0, 0).
enum class TextColor : int32_t { WindowText, Black, Red };

enum class CursorShape : int32_t { Default, HandPoint };

}  // namespace kobaltix
