/*
 * Maps an event's stage point into the local coordinates of a given element.
 */
#include "engine/input/events.h"

#include "engine/display/element.h"

namespace engine {

Point PointerEvent::localPoint(const Element& space) const {
    return space.globalToLocal(stagePoint);
}

}  // namespace engine
