// Starting and ending the game the way the phone does: the native entry point
// creates the application object, then its launch builds the first scene.
// Shared by the desktop and the headless hosts. Depends on the engine's
// Application and the game's native entry point.
#pragma once

namespace host {

// Creates the game and runs its launch; false (logged) when the launch refused.
bool launchGame();
// Deletes the application object launchGame made, if it is still the
// registered one (the engine must be torn down first).
void endGame();

}  // namespace host
