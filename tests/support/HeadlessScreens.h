// The window's title and game screen switches, done on RecordingControls for headless games.
#pragma once

#include "GameData.h"
#include "RecordingControls.h"

namespace kobaltix::test {

// The main window's screen switches, without the folder scan (the tests' folder always holds pictures).
void ShowTitleScreenOn(RecordingControls& controls);
void ShowGameScreenOn(TGameMode mode, RecordingControls& controls);

}  // namespace kobaltix::test
