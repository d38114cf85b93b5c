#pragma once
// The game in a desktop window: the window backend, the desktop devices, the SDL mixer and the
// same wiring as every other run (GameBoot), driven by the real clock.

#include <string>

#include "game/app/game_boot.h"

namespace game {

class BackgroundContentCheck;

// At most this many ticks run in one frame; time beyond is dropped.
inline constexpr int kMaxTicksPerFrame = 5;

// Plays until the window closes or the game quits. Returns the exit status: 0, 1 when the
// content has problems (each printed), engine::kNoDisplayExitStatus when no window opens (with a
// message naming --headless). With `check`, its problems end the game at the next tick.
int playInWindow(GameBootDef def, BackgroundContentCheck* check = nullptr);

class HeadlessGame;

// The demo (demo.h) shown in a window as it plays, at the real pace: the headless game, its
// synthetic input and its screenshots, drawn into the window after every tick. Closing the
// window lets the demo finish at full speed without it. Returns the demo's exit status, or
// engine::kNoDisplayExitStatus when no window opens.
int playDemoInWindow(HeadlessGame& game, const std::string& outDir);

}  // namespace game
