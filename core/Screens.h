// The main window's two screens, switched through the Controls: what each shows, hides and enables.
#pragma once

#include "Controls.h"
#include "GameHost.h"
#include "GameTypes.h"
#include "Random.h"

namespace kobaltix {

// The title layout: hides the game screen's controls (the name entry too, which drops a pending result),
// enables FolderButton, enables the three mode buttons exactly while the picture folder holds pictures, and
// sets the menu's title states. With scan it then shows the wait label, disables the title buttons and has
// the host schedule the rescan (ScanTitleFolder) for the next pass of the event loop. Neither stops GameTimer
// nor changes GameState; that is the callers' part.
void ShowTitleScreen(Controls& ui, GameHost& host, bool scan);

// The title screen's rescan, the wait label painted: the folder scan, draw feeding its shuffle, then the wait
// label hidden and the title buttons enabled again, the mode buttons only when the folder holds pictures.
void ScanTitleFolder(Controls& ui, GameHost& host, const DrawSource& draw);

// Disables the three mode buttons and FolderButton: no game starts and the folder dialog stays closed until
// the title screen is shown again.
void DisableTitleButtons(Controls& ui);

// The game layout of mode. MainImage, Message, Hint and NameEntry are left to the controller; the game
// screen is only entered from the title screen, where they are hidden.
void ShowGameScreen(Controls& ui, GameMode mode);

}  // namespace kobaltix
