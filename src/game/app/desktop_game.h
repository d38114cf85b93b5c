#pragma once
// The game in a desktop window: the window backend, the desktop devices, the SDL mixer and the
// same wiring as every other run (GameBoot), driven by the real clock.

#include "game/app/game_boot.h"

namespace game {

// At most this many ticks run in one frame; time beyond is dropped.
inline constexpr int kMaxTicksPerFrame = 5;

// Plays until the window closes or the game quits. Returns the exit status: 0, 1 when the
// content has problems (each printed), engine::kNoDisplayExitStatus when no window opens (with a
// message naming --headless).
int playInWindow(GameBootDef def);

}  // namespace game
