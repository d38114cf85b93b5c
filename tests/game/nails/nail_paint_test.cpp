// Laying one nail's paint over another's: premultiplied "source over" at the size of the paint
// on top, whatever the size of what lies under it.

#include <gtest/gtest.h>

#include "game/paint/nail_color.h"

namespace game {
namespace {

engine::Image filled(int w, int h, std::uint32_t pixel) {
    return {.width = w,
            .height = h,
            .pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, pixel)};
}

TEST(LayImageOver, OpaqueCoversClearShowsThroughAndHalfMixes) {
    const engine::Image under = filled(2, 2, 0xFFFF0000);
    engine::Image over = filled(2, 2, 0);
    over.pixels[0] = 0xFF0000FF;  // opaque blue
    over.pixels[1] = 0x80000080;  // half-transparent blue, premultiplied
    const engine::Image out = layImageOver(under, over);
    EXPECT_EQ(out.at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(out.at(1, 0), 0xFF7F0080u);
    EXPECT_EQ(out.at(0, 1), 0xFFFF0000u);
}

TEST(LayImageOver, AnUnderImageOfAnotherSizeIsSampledToTheSizeOnTop) {
    engine::Image under = filled(2, 1, 0);
    under.pixels[1] = 0xFF00FF00;  // the right half green
    const engine::Image out = layImageOver(under, filled(4, 2, 0));
    ASSERT_EQ(out.width, 4);
    ASSERT_EQ(out.height, 2);
    EXPECT_EQ(out.at(0, 1), 0u);
    EXPECT_EQ(out.at(3, 1), 0xFF00FF00u);
    EXPECT_EQ(layImageOver({}, filled(1, 1, 7)).at(0, 0), 7u);
}

}  // namespace
}  // namespace game
