/*
 * Turns pointer events into line segments in a child layer of the target. onPress() sets the
 * style, moves the pen and puts drawTick() on the ticker, which then adds one segment per tick
 * until onRelease() or stop() takes it off. That ticker entry is the only record of a stroke in
 * progress, and drawing() simply asks for it. Release is listened for from construction on, Press
 * only while activated, and both follow the same event source. Elements are held through checked
 * handles, so each use first tests that the element still exists.
 */
#include "game/paint/drawing_class.h"

#include <memory>

#include "engine/anim/ticker.h"
#include "engine/input/input.h"

namespace game {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kCompleteFill = 0xFFFF0000;

}  // namespace

DrawingClass::DrawingClass(engine::Runtime& runtime, engine::Scope& scope, engine::Element& target,
                           std::uint32_t color, double thickness, engine::Element* eventSource)
    : drawColor(color),
      runtime_(runtime),
      scope_(scope),
      pointer_(target),
      sizeB_(thickness > 0 ? thickness : DEFAULT_THICKNESS) {
    engine::Element& source = eventSource          ? *eventSource
                              : target.isOnStage() ? static_cast<engine::Element&>(runtime.stage())
                                                   : target;
    eventObject_ = source.ref();
    auto layer = std::make_unique<engine::Element>("drawLine");
    // Strokes are what the target shows: a press on one counts as a press on the target.
    layer->hitsAsParent = true;
    engine::Element* added = target.addChild(std::move(layer));
    added->graphics().clear();
    drawLine_ = added->ref();
    runtime_.input().on(source, engine::PointerType::Release, this, &DrawingClass::onRelease,
                        scope_);
}

DrawingClass::~DrawingClass() {
    // Ticker and input were given a pointer to this object, so its callbacks are withdrawn before
    // it goes. A source that has already been destroyed is skipped.
    runtime_.ticker().remove(this, &DrawingClass::drawTick);
    if (engine::Element* source = eventObject_.get()) {
        runtime_.input().off(*source, engine::PointerType::Press, this, &DrawingClass::onPress);
        runtime_.input().off(*source, engine::PointerType::Release, this, &DrawingClass::onRelease);
    }
}

void DrawingClass::start() {
    if (activated_) return;
    // Set before onPress() can be called below, since onPress() returns at once while this is
    // false. It also stays set when the source is gone, so a later setEventSource() registers
    // Press.
    activated_ = true;
    engine::Element* source = eventObject_.get();
    if (!source) return;
    runtime_.input().on(*source, engine::PointerType::Press, this, &DrawingClass::onPress, scope_);
    if (source->isStage() && runtime_.input().isPressed()) onPress();
}

void DrawingClass::setEventSource(engine::Element& source) {
    if (engine::Element* old = eventObject_.get()) {
        runtime_.input().off(*old, engine::PointerType::Press, this, &DrawingClass::onPress);
        runtime_.input().off(*old, engine::PointerType::Release, this, &DrawingClass::onRelease);
    }
    // The ticker is left alone, so a stroke in progress carries on and the new source's release
    // ends it.
    eventObject_ = source.ref();
    runtime_.input().on(source, engine::PointerType::Release, this, &DrawingClass::onRelease,
                        scope_);
    if (activated_) {
        runtime_.input().on(source, engine::PointerType::Press, this, &DrawingClass::onPress,
                            scope_);
    }
}

void DrawingClass::stop() {
    if (!activated_) return;
    activated_ = false;
    if (engine::Element* source = eventObject_.get())
        runtime_.input().off(*source, engine::PointerType::Press, this, &DrawingClass::onPress);
    runtime_.ticker().remove(this, &DrawingClass::drawTick);
}

void DrawingClass::reset() {
    if (engine::Element* layer = drawLine_.get()) layer->graphics().clear();
}

void DrawingClass::completeDraw(double width, double height) {
    engine::Element* layer = drawLine_.get();
    if (!layer) return;
    engine::Graphics& g = layer->graphics();
    g.beginFill(kCompleteFill);
    g.drawRect(0, 0, width, height);
    g.endFill();
}

bool DrawingClass::drawing() const {
    return runtime_.ticker().has(const_cast<DrawingClass*>(this), &DrawingClass::drawTick);
}

void DrawingClass::onPress() {
    engine::Element* layer = drawLine_.get();
    engine::Element* target = pointer_.get();
    if (!activated_ || !layer || !target) return;
    engine::Graphics& g = layer->graphics();
    // The mask drops whatever is in the top byte of drawColor before full opacity is put there:
    // 0x30CDFF gives 0xFF30CDFF.
    g.lineStyle(sizeB_, kOpaque | (drawColor & 0xFFFFFF));
    // The point is in the target's space. The layer is a child that gets no offset here, so the
    // same numbers serve its graphics.
    const engine::Point p = runtime_.input().pointerIn(*target);
    g.moveTo(p.x, p.y);
    // moveTo() only places the pen, so the first segment appears with the first tick, not with the
    // press.
    runtime_.ticker().add(scope_, this, &DrawingClass::drawTick);
}

void DrawingClass::onRelease() {
    runtime_.ticker().remove(this, &DrawingClass::drawTick);
}

void DrawingClass::drawTick() {
    engine::Element* layer = drawLine_.get();
    engine::Element* target = pointer_.get();
    // If the target is destroyed in mid-stroke, ticks do nothing until the entry is removed.
    if (!layer || !target) return;
    const engine::Point p = runtime_.input().pointerIn(*target);
    layer->graphics().lineTo(p.x, p.y);
}

}  // namespace game
