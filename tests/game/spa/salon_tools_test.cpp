/*
 * Checks, without booting the game, a table of step counts that ignores steps outside its size,
 * and the functions that tell a tool's kind and whether it removes its layer from its name alone.
 */
#include "game/scenes/salon_tools.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(StepCounts, StepsOutsideTheTableReadZeroAndWriteNothing) {
    StepCounts counts(10);
    counts.add(9, 2);
    counts.set(3, 1);
    // For a table of ten, 10 is the first step past the end and -1 lies before the start.
    for (int step : {10, 11, 12, 1000, -1}) {
        counts.add(step);
        counts.set(step, 7);
        EXPECT_EQ(counts[step], 0) << step;
    }
    EXPECT_EQ(counts[9], 2);
    EXPECT_EQ(counts[3], 1);
    int sum = 0;
    for (int entry : counts.entries()) sum += entry;
    // The sum is the 2 at step 9 plus the 1 at step 3.
    EXPECT_EQ(sum, 3) << "nothing was written outside the steps in range";
}

struct KindCase {
    const char* name;
    ToolKind kind;
    bool removes;
};

TEST(ToolKind, IsToldByAPartOfTheName) {
    const KindCase cases[] = {
        {"mask_1", ToolKind::Painting, false}, {"maskr_7", ToolKind::Painting, true},
        {"over_2", ToolKind::Rubbing, true},   {"anim_3", ToolKind::Tapping, false},
        {"alphaC_8", ToolKind::Layer, false},  {"maskZone", ToolKind::Painting, false},
        {"hitZone", ToolKind::None, false},    {"buttons", ToolKind::None, false},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(toolKindOf(c.name), c.kind) << c.name;
        EXPECT_EQ(paintsRemoveLayer(c.name), c.removes) << c.name;
    }
}

}  // namespace
}  // namespace game
