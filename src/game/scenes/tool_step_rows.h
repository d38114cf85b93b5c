#pragma once
// The tool stations' step rows: which painting step is timed, which step the shower and towel
// follow, which the shower may do instead of its tool, and what is said when a step is done.

#include "game/scenes/salon_tools.h"

namespace game::step_rows {

inline constexpr ToolStepRow kSpa[] = {
    {.step = 1, .timedPaint = true, .voice = "Muchbetter"},
    {.step = 2},
    {.step = 3, .voice = "Fantastic"},
    {.step = 4, .timedPaint = true, .showerAfter = true},
    {.step = 5, .showerAfter = true},
    {.step = 6, .timedPaint = true, .showerAfter = true, .voice = "Muchbetter"},
    {.step = 7, .timedPaint = true, .showerAfter = true},
    {.step = 8, .timedPaint = true, .showerAfter = true},
};

// Every painting step of the Hair is timed; its voices are said once a visit.
inline constexpr ToolStepRow kHair[] = {
    {.step = 3, .showerDoes = true},    {.step = 4, .voice = "Perfect"},
    {.step = 5, .voice = "Muchbetter"}, {.step = 6, .showerDoes = true, .voice = "Fantastic"},
    {.step = 7, .voice = "Muchbetter"},
};

}  // namespace game::step_rows
