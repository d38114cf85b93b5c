/*
 * The request for an image and its place on screen proceed independently: load keeps the image
 * here when it arrives, placeIn adds an empty bitmap or a filled one, and whichever comes second
 * calls show to fit the image into the box. A later place therefore gets the same image without
 * another request.
 */
#include "game/promo/picture_holder.h"

#include <algorithm>

#include "engine/runtime.h"
#include "game/app/game_context.h"

namespace game {

void PictureHolder::load(const std::optional<std::string>& address, std::function<void()> arrived) {
    engine::Network* network = context_.devices().network;
    if (!address || !network) return;
    request_ = network->loadImage(
        *address, [this, arrived = std::move(arrived)](std::optional<engine::Image> image) {
            if (!image || image->empty()) return;
            picture_ = std::move(*image);
            if (engine::Bitmap* view = view_.get()) show(*view);
            if (arrived) arrived();
        });
}

void PictureHolder::placeIn(engine::Element& place) {
    engine::Bitmap* old = view_.get();
    if (old && old->parent() == &place) return;
    // The old place may belong to a screen being left inside this very dispatch: the old
    // picture goes at the end of the tick.
    if (old) context_.runtime().destroyLater(*old);
    auto view = std::make_unique<engine::Bitmap>();
    view->name = "picture";
    if (picture_) show(*view);
    view_ = engine::Ref<engine::Bitmap>(*place.addChild(std::move(view)));
}

engine::Element* PictureHolder::place() const {
    engine::Bitmap* view = view_.get();
    return view ? view->parent() : nullptr;
}

void PictureHolder::show(engine::Bitmap& view) const {
    const engine::Image& image = *picture_;
    // The smaller ratio makes both sides fit: an 800 by 400 image in a 600 by 420 box takes
    // min(0.75, 1.05) = 0.75, becomes 600 by 300 and stands at x 0, y 60.
    const double scale = std::min(box_.width / image.width, box_.height / image.height);
    view.setImage(image, scale, scale);
    view.x = (box_.width - image.width * scale) / 2;
    view.y = (box_.height - image.height * scale) / 2;
}

}  // namespace game
