/*
 * Checks the command list that drawing calls build up, the bounds taken from it and the counters
 * that announce a change. Drawing appends commands, while clear empties the list and raises the
 * generation but leaves the pen where it was.
 */
#include "engine/display/graphics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = GraphicsCommand::Kind;

TEST(Graphics, KeepsCommandsInOrderAndSkipsZeroLengthSegments) {
    Graphics g;
    g.lineStyle(50, 0xFFFF0000);
    g.moveTo(10, 10);
    g.lineTo(10, 10);  // pointer held still: nothing
    g.lineTo(20, 10);
    g.lineTo(20, 10);
    g.fillRect(0, 0, 5, 5, 0xFFFF0000);
    std::vector<Kind> kinds;
    for (const GraphicsCommand& c : g.commands()) kinds.push_back(c.kind);
    // Both zero-length lineTo calls left nothing, and the single fillRect became three commands.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::LineStyle, Kind::MoveTo, Kind::LineTo,
                                        Kind::BeginFill, Kind::Rect, Kind::EndFill}));
    Rect b = g.bounds();  // the stroke's half thickness around the segment and the outlined rect
    // Half of the thickness 50 is 25: the rect's corner at 0 gives -25, the segment's end at x 20
    // gives 45, and its y of 10 gives 35.
    EXPECT_DOUBLE_EQ(b.x, -25);
    EXPECT_DOUBLE_EQ(b.y, -25);
    EXPECT_DOUBLE_EQ(b.right(), 45);
    EXPECT_DOUBLE_EQ(b.bottom(), 35);
}

TEST(Graphics, LinesWithoutStyleMoveThePenButStoreNothing) {
    Graphics g;
    g.lineStyle(10, 0xFF000000);
    g.moveTo(0, 0);
    g.lineTo(5, 0);
    std::uint64_t generation = g.generation();
    g.clear();
    EXPECT_EQ(g.generation(), generation + 1);
    EXPECT_TRUE(g.empty());
    for (int i = 1; i <= 100; ++i) g.lineTo(i, i);  // a stroke still growing after a clear
    EXPECT_TRUE(g.empty());
    EXPECT_TRUE(g.bounds().empty());
    g.lineStyle(4, 0xFF000000);
    g.lineTo(200, 100);  // the segment starts where the pen went
    // Line style, a MoveTo put in at the pen's (100, 100), then the LineTo itself.
    ASSERT_EQ(g.commandCount(), 3u);
    EXPECT_EQ(g.commands()[1].kind, Kind::MoveTo);
    EXPECT_DOUBLE_EQ(g.commands()[1].x, 100);
}

TEST(Graphics, RevisionTellsTheRendererWhatIsNew) {
    Graphics g;
    g.lineStyle(2, 0xFF000000);
    g.moveTo(0, 0);
    std::size_t seen = g.commandCount();
    std::uint64_t revision = g.revision();
    g.lineTo(1, 1);
    EXPECT_GT(g.revision(), revision);
    // The old count serves as the index of the first new command, so a reader can go on from
    // there.
    ASSERT_EQ(g.commandCount(), seen + 1);
    EXPECT_EQ(g.commands()[seen].kind, Kind::LineTo);
}

}  // namespace
}  // namespace engine
