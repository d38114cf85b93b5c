#pragma once
// A promotion picture: requested once, shown wherever it is placed. It stands in one place at a
// time; placing it elsewhere moves it. The holder lives with its owner (Main, a banner), the
// picture it shows is a child of the place, so a screen that goes takes only that child with it
// and the next screen gets the picture placed anew.

#include <functional>
#include <optional>
#include <string>

#include "engine/device/network.h"
#include "engine/display/bitmap.h"
#include "engine/display/ref.h"

namespace game {

class GameContext;

// The box a picture is fitted into, in the units of its place: the picture keeps its
// proportions and is centred, so a picture of any size stays inside the frame drawn for it and
// never covers the controls around it.
struct PictureBox {
    double width = 0, height = 0;
};

class PictureHolder {
  public:
    PictureHolder(GameContext& context, PictureBox box) : context_(context), box_(box) {}
    PictureHolder(const PictureHolder&) = delete;
    PictureHolder& operator=(const PictureHolder&) = delete;

    // Requests the picture at `address` (already checked by the link policy; nothing when the
    // policy refused it, and the place stays empty). `arrived` runs when the picture is here.
    void load(const std::optional<std::string>& address, std::function<void()> arrived = {});
    // Puts the picture (or the empty place for it) at the origin of `place`.
    void placeIn(engine::Element& place);

    bool hasPicture() const { return picture_.has_value(); }
    // Whether the picture is still on its way.
    bool pending() const { return request_.pending(); }
    // Where it stands now; nullptr when nowhere (never placed, or its place has gone).
    engine::Element* place() const;

  private:
    void show(engine::Bitmap& view) const;

    GameContext& context_;
    PictureBox box_;
    std::optional<engine::Image> picture_;
    engine::Ref<engine::Bitmap> view_;
    engine::NetworkRequest request_;
};

}  // namespace game
