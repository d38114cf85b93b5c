/*
 * Constant rows that drive StepPages, one StepPagesDef for each paged scene with the dot names and
 * refresh rows it refers to. After a page turn StepPages looks up the row whose steps equals its
 * counter and sets the dots and the two controls from it; the guards are compared with the strip's
 * x before a move. StepPages keeps a reference to its definition, so these objects have to outlive
 * the scene, which their static lifetime ensures.
 */
#pragma once
// The strips of the five paged scenes: what moves, the guards, the controls and their
// handlers, the dots, and the refresh table of each.

#include <array>
#include <string_view>

#include "game/scenes/kit/step_pages.h"

namespace game::page_rows {

using enum Show;

// The order matters: a row's dot is an index into this array, so dot 1 lights "switchDotB".
inline constexpr std::array<std::string_view, 3> kCleaningDots{"switchDotA", "switchDotB",
                                                               "switchDotC"};
// The counter isn't clamped, so there are rows beyond the three dots. At steps 3 and 4 the dot is
// -1 and all dots go to frame 1; steps 4 also leaves both controls as the row before set them.
inline constexpr std::array<PageRow, 5> kCleaningRows{{
    {.steps = 0, .dot = 0, .previous = Hidden, .next = Shown},
    {.steps = 1, .dot = 1, .previous = Shown, .next = Shown},
    {.steps = 2, .dot = 2, .previous = Shown, .next = Hidden},
    {.steps = 3, .dot = -1, .previous = Shown, .next = Hidden},
    {.steps = 4, .dot = -1},
}};
// The arrow names run against the page direction: "arrowRight" turns to the previous page and
// shifts the strip right, "arrowLeft" turns to the next and shifts it left.
inline constexpr StepPagesDef kCleaning{
    .strip = "shelfCatH",
    .upperGuard = 336,
    .lowerGuard = -1100,
    .previousControl = "arrowRight",
    .nextControl = "arrowLeft",
    .previousHandler = "onArrowRight",
    .nextHandler = "onArrowLeft",
    .swipeHandler = "onSwipeH",
    .dots = kCleaningDots,
    .rows = kCleaningRows,
};

// This scene's definition names no dots, so its rows turn the dot step off. Steps 3 hides both
// controls, which takes away the arrows as a way to turn pages.
inline constexpr std::array<PageRow, 4> kDressupRows{{
    {.steps = 0, .dotsChange = false, .previous = Hidden, .next = Shown},
    {.steps = 1, .dotsChange = false, .previous = Shown, .next = Shown},
    {.steps = 2, .dotsChange = false, .previous = Shown, .next = Hidden},
    {.steps = 3, .dotsChange = false, .previous = Hidden, .next = Hidden},
}};
// The handler names are only wiring keys, so their lower-case "onarrow" spelling matters just
// where other code looks up the same key.
inline constexpr StepPagesDef kDressup{
    .strip = "shelfCat",
    .upperGuard = 72,
    .lowerGuard = -2100,
    .previousControl = "arrowRight",
    .nextControl = "arrowLeft",
    .previousHandler = "onarrowRight",
    .nextHandler = "onarrowLeft",
    .swipeHandler = "onSwipeH",
    .rows = kDressupRows,
};

inline constexpr std::array<std::string_view, 5> kMakeupDots{
    "switchDotA", "switchDotB", "switchDotC", "switchDotD", "switchDotE"};
// One row for each of the five dots: the first page hides the previous control, the last hides the
// next one, and the pages between show both.
inline constexpr std::array<PageRow, 5> kMakeupRows{{
    {.steps = 0, .dot = 0, .previous = Hidden, .next = Shown},
    {.steps = 1, .dot = 1, .previous = Shown, .next = Shown},
    {.steps = 2, .dot = 2, .previous = Shown, .next = Shown},
    {.steps = 3, .dot = 3, .previous = Shown, .next = Shown},
    {.steps = 4, .dot = 4, .previous = Shown, .next = Hidden},
}};
// A guard is tested before the move, so the strip can come to rest beyond it. With -3100, a
// next-page move from x = -3000 is allowed and ends at -4000, where the following one is refused.
inline constexpr StepPagesDef kMakeup{
    .strip = "shelfCat",
    .upperGuard = 440,
    .lowerGuard = -3100,
    .previousControl = "arrowRight",
    .nextControl = "arrowLeft",
    .previousHandler = "onArrowRight",
    .nextHandler = "onArrowLeft",
    .swipeHandler = "onSwipe",
    .dots = kMakeupDots,
    .rows = kMakeupRows,
};

// Spa and Hair move the children of "buttons"; their guards test the container's x, which never
// changes as pages turn, so the controls' visibility bounds the arrows and the swipe follows it.
inline constexpr std::array<PageRow, 4> kSpaRows{{
    {.steps = 0, .dotsChange = false, .previous = Hidden, .next = Shown},
    {.steps = 1, .dotsChange = false, .previous = Shown, .next = Shown},
    {.steps = 2, .dotsChange = false, .previous = Shown, .next = Hidden},
    {.steps = 3, .dotsChange = false, .previous = Hidden, .next = Hidden},
}};
// Without a refresh at the start, the controls keep the visibility they were authored with until
// the first page turn. Since swipes follow the controls here, that authored state also decides
// which first swipe is accepted.
inline constexpr StepPagesDef kSpa{
    .strip = "buttons",
    .movesChildren = true,
    .upperGuard = 72,
    .lowerGuard = -2100,
    .previousControl = "prevButton",
    .nextControl = "nextButton",
    .previousHandler = "onprevButton",
    .nextHandler = "onnextButton",
    .swipeHandler = "onSwipeH",
    .rows = kSpaRows,
    .refreshAtStart = false,
    .swipeFollowsControls = true,
};

// The next control is already hidden at steps 1, so by arrow or swipe the strip has two pages,
// steps 0 and 1. The later rows cover a counter changed in another way.
inline constexpr std::array<PageRow, 4> kHairRows{{
    {.steps = 0, .dotsChange = false, .previous = Hidden, .next = Shown},
    {.steps = 1, .dotsChange = false, .previous = Shown, .next = Hidden},
    {.steps = 2, .dotsChange = false, .previous = Shown, .next = Hidden},
    {.steps = 3, .dotsChange = false, .previous = Hidden, .next = Hidden},
}};
// The swipe starts disarmed and each one taken disarms it again, so the scene has to call
// armSwipe() before every swipe it wants to allow.
inline constexpr StepPagesDef kHair{
    .strip = "buttons",
    .movesChildren = true,
    .upperGuard = 72,
    .lowerGuard = -1100,
    .previousControl = "prevButton",
    .nextControl = "nextButton",
    .previousHandler = "onprevButton",
    .nextHandler = "onnextButton",
    .swipeHandler = "onSwipeH",
    .rows = kHairRows,
    .refreshAtStart = false,
    .swipeArmedAtStart = false,
    .swipeFollowsControls = true,
    .swipeOncePerArming = true,
};

}  // namespace game::page_rows
