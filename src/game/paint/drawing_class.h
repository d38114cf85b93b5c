#pragma once
// The brush stroke painter: while switched on, each press on its event source starts a stroke at
// the pointer and every tick extends it to where the pointer is now, until the release. All
// strokes of a painter share one thickness; each takes the colour current when it begins. The
// painter is a plain object; what it draws lives in its stroke layer, a child of its target.

#include <cstdint>

#include "engine/anim/scope.h"
#include "engine/display/element.h"
#include "engine/runtime.h"

namespace game {

class DrawingClass {
  public:
    static constexpr int DEFAULT_THICKNESS = 50;

    // `thickness` 0 or less means DEFAULT_THICKNESS. Without an event source the painter follows
    // the whole screen when `target` is on the stage at this moment, otherwise `target` itself.
    // Everything it registers lives in `scope` (its owner's).
    DrawingClass(engine::Runtime& runtime, engine::Scope& scope, engine::Element& target,
                 std::uint32_t color, double thickness = 0, engine::Element* eventSource = nullptr);
    ~DrawingClass();
    DrawingClass(const DrawingClass&) = delete;
    DrawingClass& operator=(const DrawingClass&) = delete;

    // Presses start strokes from now on; a second start changes nothing. With the screen as the
    // event source, a press still held at this moment (the one that picked up the brush) starts
    // a stroke at once.
    void start();
    // Follows `source`'s presses and releases from now on instead of the current source's.
    void setEventSource(engine::Element& source);
    // Presses no longer start strokes and a stroke being drawn stops growing; a second stop
    // changes nothing.
    void stop();
    // Empties the stroke layer, its stroke style included: segments the per-tick drawing still
    // adds before the next press draw nothing.
    void reset();
    // Fills (0, 0)-(width, height) of the target with opaque red above the strokes; a stroke
    // style set by an earlier press outlines it as well.
    void completeDraw(double width, double height);

    // 0xRRGGBB of the strokes begun from now on.
    std::uint32_t drawColor;

    double sizeB() const { return sizeB_; }
    bool activated() const { return activated_; }
    bool drawing() const;
    engine::Element* eventObject() const { return eventObject_.get(); }
    // The stroke layer; nullptr once the target has been destroyed.
    engine::Element* drawLine() const { return drawLine_.get(); }
    engine::Element* pointer() const { return pointer_.get(); }

  private:
    void onPress();
    void onRelease();
    void drawTick();

    engine::Runtime& runtime_;
    engine::Scope& scope_;
    // Checked handles: the painter may outlive what it draws into.
    engine::Ref<engine::Element> pointer_;
    double sizeB_;
    engine::Ref<engine::Element> eventObject_;
    engine::Ref<engine::Element> drawLine_;
    bool activated_ = false;
};

}  // namespace game
