/*
 * Paints strokes into "colorMC" through a DrawingClass and merges captured paint into a single
 * bitmap there. setColor() only changes the painter's drawColor, which is read at the next press,
 * so a stroke under way keeps its colour. applyPaint() creates the bitmap the first time and
 * afterwards replaces its image with the result of layImageOver(), which blends the two pixel by
 * pixel.
 */
#include "game/paint/nail_color.h"

#include <algorithm>

#include "engine/display/bitmap.h"

namespace game {

NailColor::NailColor(const engine::ClipInit& init)
    : engine::Clip(init),
      colorHolder_(child("colorHolder")),
      colorMC_(colorHolder_.child("colorMC")) {
    colorHolder_.graphics().clear();
    colorHolder_.cacheAsBitmap = true;
    drawingC_ =
        std::make_unique<DrawingClass>(runtime(), scope(), colorMC_, nailColorArray[0], sizeB);
}

NailColor::~NailColor() = default;

void NailColor::setColor(int index) {
    const bool inside = index >= 0 && index < static_cast<int>(nailColorArray.size());
    drawingC_->drawColor = inside ? nailColorArray[static_cast<std::size_t>(index)] : kOutsideColor;
}

// The host builds a scene before it places it on the screen, so the painter starts out following
// "colorMC", which shows nothing and so never takes a press; once the layer is on the screen it
// follows the whole screen, as it does for a layer built there.
void NailColor::startDraw() {
    // Once the stage is the source this test fails, so later calls do not move the listeners
    // again. The switch comes before start(), which begins a stroke for a press already held only
    // if the source is the stage.
    if (drawingC_->eventObject() == &colorMC_ && isOnStage())
        drawingC_->setEventSource(runtime().stage());
    drawingC_->start();
}

void NailColor::applyPaint(engine::ElementCapture paint, const engine::Rect& region) {
    if (paint.image.empty()) return;
    // A null handle casts to null, so the first application and one after the bitmap was destroyed
    // both create a new bitmap.
    auto* bitmap = dynamic_cast<engine::Bitmap*>(applied_.get());
    if (!bitmap) {
        auto created = std::make_unique<engine::Bitmap>(std::move(paint.image),
                                                        paint.unitsPerPixelX, paint.unitsPerPixelY);
        created->name = "applied";
        created->hitsAsParent = true;
        created->x = region.x;
        created->y = region.y;
        applied_ = colorMC_.addChild(std::move(created))->ref();
        return;
    }
    // The merged image has the pixel size of the new paint, so it must take the new paint's units
    // per pixel too.
    bitmap->setImage(layImageOver(bitmap->image(), paint.image), paint.unitsPerPixelX,
                     paint.unitsPerPixelY);
}

namespace {

std::uint32_t channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

}  // namespace

engine::Image layImageOver(const engine::Image& under, const engine::Image& over) {
    if (under.empty() || over.empty()) return over;
    engine::Image out = over;
    for (int y = 0; y < over.height; ++y) {
        // Nearest-pixel sampling: with 2 rows under 4, rows 0 to 3 read rows 0, 0, 1, 1. The wider
        // type keeps the product from overflowing an int.
        const int uy = static_cast<int>(static_cast<long long>(y) * under.height / over.height);
        for (int x = 0; x < over.width; ++x) {
            const int ux = static_cast<int>(static_cast<long long>(x) * under.width / over.width);
            const std::uint32_t top = over.at(x, y), bottom = under.at(ux, uy);
            const std::uint32_t keep = 255 - channel(top, 24);
            std::uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Adding 127 rounds the division to nearest. With top alpha 128, keep is 127, so a
                // top channel of 100 over 200 gives 100 + 25527 / 255 = 200.
                const std::uint32_t value =
                    channel(top, shift) + (channel(bottom, shift) * keep + 127) / 255;
                // The clamp matters when a top channel exceeds its alpha: a sum above 255 would
                // spill into the next channel.
                result |= std::min<std::uint32_t>(value, 255) << shift;
            }
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = result;
        }
    }
    return out;
}

}  // namespace game
